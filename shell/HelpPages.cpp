#include "shell/HelpPages.h"

const HelpPage kHelpPageTexts[kHelpPages] = {
    {0,
     {"   Clear the board and score as high as you can. Point the mouse where the ball at the "
      "bottom should go and click to shoot it; it flies straight, bounces off the side walls and "
      "sticks where it first touches a ball or the top. Three or more balls of one colour that "
      "come together explode.",
      "   The more balls burst with one shot, the better the score: one shot of ten beats two "
      "shots of five. Balls that lose their hold and fall away from the rest explode too, and "
      "they are worth ten times the points of ordinary bursts.",
      "   The row of balls at the left counts the misses, shots without a burst, that are left "
      "before new balls come down. A colour cleared off completely does not come back and brings "
      "a bonus and new balls. The fewer colours are left, the more lines each miss adds. The game "
      "ends when the board is cleared or the balls reach the bottom."}},
    {7,
     {"      Score as high as you can by clearing as many balls as possible. The board starts "
      "full. A click bursts the ball together with all its neighbours of the same colour, and the "
      "balls below shift up into the gap.",
      "      The more balls burst at once, the more points. Bursting fewer than three at once "
      "lowers the number at the left, and when it reaches zero a flock of new balls flies in from "
      "the bottom; when the flock overflows the board the game is over. A colour cleared off "
      "completely does not come back and brings a bonus. The fewer colours are left, the more "
      "lines each miss adds.",
      "      The game ends when every ball is burst or the balls fill the board down to the bottom "
      "edge. Take your time: careful play pays better than clearing fast."}},
    {10,
     {"      Guide the flying figure with the arrow keys: Left and Right move it, Down turns it "
      "and Up speeds it on its way (the Keys button of the options can change them). Balls of one "
      "colour burst when three or more of them meet, and the rest move up into the gap.",
      "      The more balls burst, the more points. A figure that bursts nothing counts down the "
      "time to new lines at the top, shown by the balls next to the preview of the next figure. "
      "Clearing the colours one by one brings bonuses, and a cleared colour does not come back. "
      "The fewer colours are left, the more lines each miss adds.",
      "      The game ends when the board is cleared or the balls are pushed over the bottom edge. "
      "The three games differ in how the balls are arranged, and they share one best-scores "
      "table."}},
};

const char* const kHelpTip[2] = {
    "   Game dynamics and sound quality can be adjusted in the Options ",
    "window - try Direct Sound and Speed boost.",
};
