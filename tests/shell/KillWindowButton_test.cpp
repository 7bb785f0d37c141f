/*
 * Checks the window base that the dialogs and game screens share: the frame pieces, the vanishing
 * buttons with their delayed commands, the pause sheet, the ticking of an owner and the zoom of
 * the game window. A press makes the visible effect, a click stores the command, and later ticks
 * run it once its delay is over. The test windows record the commands they receive, so a test can
 * tell when one ran and for which control. Times are passed to the ticks directly, which lets a
 * test stand exactly on either side of a limit.
 */
#include <gtest/gtest.h>
#include "WindowBaseFixture.h"
#include "engine/OBitmap.h"
#include "engine/Ocontrol.h"
#include "platform/Headless.h"
#include "platform/Window.h"
#include "shell/AStringBStop.h"
#include "shell/OKillBall.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "tests/TickPass.h"

namespace {

class KillWindowButton : public WindowBaseTest {
protected:
    // Base time for the ticks. The tests add offsets to it, so a delay is an exact difference and
    // does not depend on the clock.
    static constexpr uint32_t kT = 100000;
};

plat::Rect WindowRect(OWindow* window) {
    plat::Rect r;
    plat::GetWindowRect(window->hwnd, r);
    return r;
}

int ParticleCount(OWindow* window) {
    int count = 0;
    for (OGraph* g : window->graphs)
        if (dynamic_cast<OKillBall*>(g))
            ++count;
    return count;
}

TEST_F(KillWindowButton, DecoratedStartPlacesTheEightFramePieces) {
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    // The pieces run clockwise from the top left corner, corner and edge in turn. For 340 x 300
    // the right corners start 20 units before the far side, at 320, and the right edge 10 units
    // before it, at 330; the bottom row follows the same rule with 280 and 290. Edges begin at 19,
    // so they overlap the 20 unit corners by one.
    struct { double x, y, z; } expected[kAllWndClips] = {
        {0, 0, 0}, {19, 0, 1}, {320, 0, 0}, {330, 19, 1},
        {320, 280, 0}, {19, 290, 1}, {0, 280, 0}, {0, 19, 1},
    };
    // The pieces come first, in their order, then the pause sheet.
    ASSERT_GE(dialog->graphs.size(), size_t(kAllWndClips) + 1);
    for (int i = 0; i < kAllWndClips; ++i) {
        OGraph* piece = dialog->graphs[size_t(i)];
        // Ties each piece to its entry in the shared table, so the order of the pieces in the
        // window must be the order of the table.
        EXPECT_EQ(piece->master, gAllWndClips[i]) << i;
        EXPECT_EQ(piece->x, expected[i].x) << i;
        EXPECT_EQ(piece->y, expected[i].y) << i;
        EXPECT_EQ(piece->z, expected[i].z) << i;
        EXPECT_TRUE(piece->visible);
    }
    OBitmap* sheet = dialog->pauseOverlay;
    EXPECT_EQ(dialog->graphs[kAllWndClips], sheet);
    EXPECT_EQ(sheet->width, 340);
    EXPECT_EQ(sheet->z, -100);
    EXPECT_EQ(sheet->transparency, 150);
    EXPECT_EQ(sheet->keyColor, 0xFFFFFFu);
    EXPECT_FALSE(sheet->visible);
    EXPECT_EQ(dialog->paused, 0);
    EXPECT_EQ(dialog->closeAllowed, 0);
}

TEST_F(KillWindowButton, PressVanishesTheButtonWithSoundAndBurstOnce) {
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    // The second argument is the control's id. Ids from 10 up take part in the effects and
    // commands tested here.
    OControl* button = AddCommandButton(dialog, 12, 100, 100);
    dialog->ControlEvent(button, CONTROL_EVENT_PRESS);
    EXPECT_EQ(button->transparency, 255);
    EXPECT_EQ(SoundCount(), 1);
    int particles = ParticleCount(dialog);
    // The number of particles is random, so only its limits are checked: at least one and never
    // more than the eight of a full burst.
    EXPECT_GT(particles, 0);
    EXPECT_LE(particles, 8);
    // A second press while the first command waits makes no second effect.
    plat::headless::AdvanceTime(1000);
    // A second has passed on the clock, but no tick has run, so the first command is still waiting
    // and the press is ignored.
    dialog->ControlEvent(button, CONTROL_EVENT_PRESS);
    EXPECT_EQ(SoundCount(), 1);
    EXPECT_EQ(ParticleCount(dialog), particles);
    // Leaving the button shows it again.
    dialog->ControlEvent(button, CONTROL_EVENT_MOUSE_LEAVE);
    EXPECT_EQ(button->transparency, 0);
}

TEST_F(KillWindowButton, PressWithEffectsOffOnlyHidesTheButton) {
    // Without effects the button still vanishes, but there is no sound and no burst. The picture
    // with id 0 does not even vanish.
    gEffectsOn = 0;
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    OControl* button = AddCommandButton(dialog, 21, 100, 100);
    OControl* picture = AddCommandButton(dialog, 0, 200, 100);
    dialog->ControlEvent(button, CONTROL_EVENT_PRESS);
    dialog->ControlEvent(picture, CONTROL_EVENT_PRESS);
    EXPECT_EQ(button->transparency, 255);
    EXPECT_EQ(picture->transparency, 0);   // ids below 10 take no part
    EXPECT_EQ(SoundCount(), 0);
    EXPECT_EQ(ParticleCount(dialog), 0);
}

TEST_F(KillWindowButton, CommandRunsMoreThan500msAfterTheTickThatSawTheClick) {
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    OControl* button = AddCommandButton(dialog, 12, 100, 100);
    dialog->ControlEvent(button, CONTROL_EVENT_PRESS);
    dialog->ControlEvent(button, CONTROL_EVENT_CLICK);
    // The delay starts at this tick and not at the click. It must be exceeded: at 500 ms the
    // command still waits and the button stays hidden, while at 501 ms the command runs and the
    // button shows again.
    TickAsPass(dialog, kT);
    TickAsPass(dialog, kT + 500);
    EXPECT_TRUE(dialog->commands.empty());
    EXPECT_EQ(button->transparency, 255);
    TickAsPass(dialog, kT + 501);
    ASSERT_EQ(dialog->commands.size(), 1u);
    EXPECT_EQ(dialog->commands[0].control, button);
    EXPECT_EQ(dialog->commands[0].code, CONTROL_EVENT_CLICK);
    EXPECT_EQ(button->transparency, 0);
    // The command was used up when it ran, so a much later tick must not run it again.
    TickAsPass(dialog, kT + 2000);
    EXPECT_EQ(dialog->commands.size(), 1u);
}

TEST_F(KillWindowButton, WithEffectsOffTheCommandRunsOnTheNextLaterTick) {
    gEffectsOn = 0;
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    OControl* button = AddCommandButton(dialog, 12, 100, 100);
    dialog->ControlEvent(button, CONTROL_EVENT_CLICK);   // through the keyboard: no press first
    TickAsPass(dialog, kT);
    // Without effects the delay is 0, but time still has to move on. A second tick at the same
    // time is not later than the first, so the command waits for the next millisecond.
    TickAsPass(dialog, kT);
    EXPECT_TRUE(dialog->commands.empty());
    TickAsPass(dialog, kT + 1);
    EXPECT_EQ(dialog->commands.size(), 1u);
}

TEST_F(KillWindowButton, LaterClickReplacesTheWaitingOne) {
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    OControl* first = AddCommandButton(dialog, 12, 100, 100);
    OControl* second = AddCommandButton(dialog, 11, 200, 100);
    OControl* picture = AddCommandButton(dialog, 0, 200, 200);
    dialog->ControlEvent(first, CONTROL_EVENT_CLICK);
    TickAsPass(dialog, kT);
    // Takes the place of the first command and starts a delay of its own at the next tick, kT +
    // 300. At kT + 700 the first would have been due, but the second is not; it runs at kT + 801,
    // which is 501 ms after its start. The first never runs.
    dialog->ControlEvent(second, CONTROL_EVENT_CLICK);
    dialog->ControlEvent(picture, CONTROL_EVENT_CLICK);   // no command of its own
    TickAsPass(dialog, kT + 300);
    TickAsPass(dialog, kT + 700);                               // the first click's time has passed
    EXPECT_TRUE(dialog->commands.empty());
    TickAsPass(dialog, kT + 801);
    ASSERT_EQ(dialog->commands.size(), 1u);
    EXPECT_EQ(dialog->commands[0].control, second);
}

TEST_F(KillWindowButton, ReleasedButtonRunsNoCommand) {
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    OControl* button = AddCommandButton(dialog, 12, 100, 100);
    dialog->ControlEvent(button, CONTROL_EVENT_CLICK);
    TickAsPass(dialog, kT);
    // The button is taken out of the window before its reference is given up, so the window no
    // longer lists it. The command waiting for it is dropped when its time comes, instead of being
    // run for a control that is gone.
    dialog->RemoveGraph(button);
    button->Release();
    TickAsPass(dialog, kT + 600);
    EXPECT_TRUE(dialog->commands.empty());
}

TEST_F(KillWindowButton, PauseShowsTheSheetAndFreezesEverything) {
    TestGame* game = OpenGame();
    OControl* button = AddCommandButton(game, 12, 100, 100);
    game->ControlEvent(button, CONTROL_EVENT_CLICK);
    TickAsPass(game, kT);                                       // the delay starts
    EXPECT_EQ(game->pauseOverlay->pixels, nullptr);            // no memory until it first shows
    game->paused = 1;
    // The sheet and its texts are brought up by a tick that finds the window paused, not by
    // setting the flag.
    TickAsPass(game, kT + 10);
    EXPECT_TRUE(game->pauseOverlay->visible);
    EXPECT_NE(game->pauseOverlay->pixels, nullptr);
    EXPECT_EQ(game->pauseText->text, "PAUSE");
    EXPECT_EQ(game->pauseText->x, 440);
    EXPECT_EQ(game->pauseHintText->text, "P - CONTINUE");
    EXPECT_EQ(game->pauseHintText->y, 300);
    EXPECT_FALSE(game->pauseText->letters.empty());
    // Events are ignored and the waiting command does not run.
    OControl* other = AddCommandButton(game, 13, 300, 100);
    // A press would normally hide this button, so its unchanged transparency shows that the event
    // was ignored. The click must not replace the waiting command either, as the first button is
    // the one that runs in the end.
    game->ControlEvent(other, CONTROL_EVENT_PRESS);
    game->ControlEvent(other, CONTROL_EVENT_CLICK);
    EXPECT_EQ(other->transparency, 0);
    // The delay ended at kT + 500, but a paused window runs no command.
    TickAsPass(game, kT + 900);
    EXPECT_TRUE(game->commands.empty());
    // The delay counted on in wall time: the command runs on the first tick after the pause.
    game->paused = 0;
    TickAsPass(game, kT + 901);
    EXPECT_FALSE(game->pauseOverlay->visible);
    // The letters of the pause texts exist only while the pause is shown, so the tick that ends it
    // must clear them.
    EXPECT_TRUE(game->pauseText->letters.empty());
    ASSERT_EQ(game->commands.size(), 1u);
    EXPECT_EQ(game->commands[0].control, button);
}

TEST_F(KillWindowButton, DialogTicksItsDisabledOwner) {
    TestGame* game = OpenGame();
    TestDialog* dialog = OpenDialog(game, 340, 300);
    EXPECT_EQ(dialog->ownerWindow, game);
    // The count is taken after both windows are open, so ticks made while opening them do not
    // matter.
    int before = game->ticks;
    TickAsPass(dialog, kT);
    EXPECT_EQ(game->ticks, before + 1);
    // A paused dialog passes no tick on, so its owner stands still as well.
    dialog->paused = 1;
    TickAsPass(dialog, kT + 20);
    EXPECT_EQ(game->ticks, before + 1);
}

TEST_F(KillWindowButton, SystemCommandsThatWouldMoveOrMaximiseAreSwallowed) {
    TestDialog* dialog = OpenDialog(nullptr, 340, 300);
    const uint32_t WM_SYSCOMMAND = plat::WM_SYSCOMMAND;
    EXPECT_EQ(dialog->HandleMessage(dialog->hwnd, 0x00A3, 0, 0), 1);   // double click on the frame
    // A return of 1 means the message ends here. The command has to be compared as a whole: 0xF010
    // is swallowed, but 0xF012 below must go on, and masking off the low bits would make them
    // equal and stop the dragging.
    for (plat::WParam command : {0xF010u, 0xF030u, 0xF100u})
        EXPECT_EQ(dialog->HandleMessage(dialog->hwnd, WM_SYSCOMMAND, command, 0), 1) << command;
    // The drag through the drag rectangle (SC_MOVE plus a hit-test code) goes on.
    EXPECT_EQ(dialog->HandleMessage(dialog->hwnd, WM_SYSCOMMAND, 0xF012, 0), 0);
}

// One click on a zoom area: the width before it, the client size expected after it and where the
// window must then stand.
struct ZoomCase {
    int8_t game;
    bool larger;
    int fromWidth;
    int toWidth, toHeight;
    int left;        // screen x of the window after centring on 1024 x 768
};

// Joins the window fixture with the parameter interface, so that the test body runs once for each
// case.
class Zoom : public KillWindowButton, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(Zoom, StepsTheClientSizeAndCentresTheVisiblePart) {
    const ZoomCase& c = GetParam();
    gCurrentGame = c.game;
    TestGame* game = OpenGame();
    // The height follows from the width at 4 to 3, so 640 gives 480.
    game->SetClientSize(c.fromWidth, c.fromWidth * 3 / 4, game->logicalDepth);
    // Both areas lie at the right edge; the upper one enlarges and the lower one reduces.
    game->KeyDown(plat::VK_LBUTTON, 780, c.larger ? 60 : 250);
    EXPECT_EQ(game->clientWidth, c.toWidth);
    EXPECT_EQ(game->clientHeight, c.toHeight);
    // Only the client size changes. The logical width stays at 800, so click positions and layout
    // keep their meaning at every zoom step.
    EXPECT_EQ(game->logicalWidth, 800);
    // With an offset the visible part is wider than the client area. For 512 and an offset of 240
    // it is 752, and (1024 - 752) / 2 gives 136; without an offset, 640 gives (1024 - 640) / 2 =
    // 192. The height has no such offset.
    EXPECT_EQ(WindowRect(game).left, c.left);
    EXPECT_EQ(WindowRect(game).top, (768 - c.toHeight) / 2);
}

// The widths step through 512, 640 and 800. Both ends are included, where a further click keeps
// the size.
INSTANTIATE_TEST_SUITE_P(Cases, Zoom, ::testing::Values(
    ZoomCase{GAME_AIMZAP, true, 512, 640, 480, 192},
    ZoomCase{GAME_AIMZAP, true, 640, 800, 600, 112},
    ZoomCase{GAME_AIMZAP, true, 800, 800, 600, 112},       // the end of the range keeps the size
    ZoomCase{GAME_SQUARES, false, 800, 640, 480, 192},     // centred as it opened: no offset
    ZoomCase{GAME_COLUMN, false, 640, 512, 384, 136},      // offset 240
    ZoomCase{GAME_TRIAD, false, 512, 512, 384, 136}));

TEST_F(KillWindowButton, ZoomAreasLieOnlyOnTheRightEdge) {
    TestGame* game = OpenGame();
    for (auto [x, y] : {std::pair{750, 60}, {800, 60}, {780, 40}, {780, 80}, {780, 150}})
        game->KeyDown(plat::VK_LBUTTON, x, y);
    EXPECT_EQ(game->clientWidth, 800);
    game->KeyDown(plat::VK_RBUTTON, 780, 250);      // only the left button zooms
    EXPECT_EQ(game->clientWidth, 800);
    // The same point as before, now with the left button: 800 steps down to 640, so it was the
    // button and not the place that was refused.
    game->KeyDown(plat::VK_LBUTTON, 780, 250);
    EXPECT_EQ(game->clientWidth, 640);
}

} // namespace
