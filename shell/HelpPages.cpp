/*
 * Holds the help window's wording as constant data, with no code to run. A page is chosen by its
 * index in the table, the number that a game family keeps as its helpPage, so reordering the pages
 * means changing those numbers too. The texts describe rules that the games carry out elsewhere,
 * and a change to those rules needs a matching edit here.
 */
#include "shell/HelpPages.h"

// Neighbouring literals join into one string, so only the commas part the paragraphs: a lost comma
// would merge two of them and leave the last pointer null. Each piece that continues ends in a
// blank to keep the words apart. Paragraphs are indented by three blanks on the first page and by
// six on the others.
const HelpPage kHelpPageTexts[kHelpPages] = {
    {0,
     {"   Clear the board and score high. Point the mouse where the ball at the bottom should go "
      "and click to shoot; it bounces off the side walls and sticks where it touches. Three or "
      "more balls of one colour that come together explode.",
      "   The more balls burst with one shot, the better the score: one shot of ten beats two "
      "shots of five. Balls that fall away from the rest explode too and are worth ten times "
      "the points of ordinary bursts.",
      "   The row of balls at the left counts the misses (shots without a burst) left before new "
      "balls come. A colour cleared off completely does not come back and brings a bonus and "
      "new balls. The fewer colours are left, the more lines each miss adds. The game ends when "
      "the board is cleared or the balls reach the bottom."}},
    {7,
     {"      Score high by clearing as many balls as possible. The board starts full. A click "
      "bursts the ball with all its neighbours of the same colour, and the rest shift up into "
      "the gap.",
      "      The more balls burst, the more points. Bursting fewer than three at once lowers the "
      "number at the left; at zero a flock of new balls comes in, ending the game when it "
      "overflows the board. A cleared colour does not come back and brings a bonus. The fewer "
      "colours are left, the more lines each miss adds.",
      "      The game ends when every ball is burst or the balls fill the board down to the "
      "bottom edge. Take your time: it pays better than clearing fast."}},
    {10,
     {"      Guide the flying figure with the arrow keys: Left and Right move it, Down turns it, "
      "Up speeds it. Balls of one colour burst when three or more meet, and the rest move up "
      "into the gap.",
      "      The more balls burst, the more points. A figure without a burst counts down the time "
      "to new lines at the top (the balls next to the figure preview). Clearing colours one by "
      "one brings bonuses; a cleared colour does not come back. The fewer colours are left, "
      "the more lines each miss adds.",
      "      The game ends when the board is cleared or the balls are pushed over the bottom "
      "edge. The three games differ in how the balls are arranged and share one best-scores "
      "table."}},
};

// One sentence split over both entries, so they have to be edited together.
const char* const kHelpTip[2] = {
    "   Game dynamics and sound quality can be adjusted in the Options ",
    "window - try Direct Sound and Speed boost.",
};
