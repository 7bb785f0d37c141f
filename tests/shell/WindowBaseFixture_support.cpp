/*
 * Opens real game and dialog windows for the tests and feeds them input. The constructors take
 * only an owner, so size and style travel through the global gWindowTemplate, which each opener
 * fills completely before it creates a window. Input goes in either by direct calls on the window
 * or through the platform's queue.
 */
#include "WindowBaseFixture.h"

#include "engine/OButton.h"
#include "platform/Headless.h"
#include "platform/Window.h"

void TestGame::Tick(uint32_t now) {
    ++ticks;
    AGameWindow::Tick(now);
}

void TestGame::KeyDown(int key, int x, int y) {
    // Mouse buttons are recorded here too, since Click sends the left button through KeyDown.
    keysDown.push_back(key);
    AGameWindow::KeyDown(key, x, y);
}

namespace {

template <class Game>
Game* StartedGame() {
    gWindowTemplate.clientWidth = 800;
    gWindowTemplate.clientHeight = 600;
    gWindowTemplate.styleFlags = 3;
    auto* game = new Game(nullptr);
    EXPECT_EQ(game->createFailed, 0);
    EXPECT_TRUE(game->Start());
    return game;
}

} // namespace

TestGame* WindowBaseTest::OpenGame() {
    return StartedGame<TestGame>();
}

PanelGame* WindowBaseTest::OpenPanelGame() {
    return StartedGame<PanelGame>();
}

TestDialog* WindowBaseTest::OpenDialog(OWindow* owner, int width, int height) {
    gWindowTemplate.clientWidth = width;
    gWindowTemplate.clientHeight = height;
    gWindowTemplate.styleFlags = 3;
    auto* dialog = new TestDialog(owner);
    EXPECT_EQ(dialog->createFailed, 0);
    EXPECT_TRUE(dialog->Start());
    return dialog;
}

OControl* WindowBaseTest::AddCommandButton(OWindow* window, int32_t id, double x, double y) {
    auto* button = new OButton("", nullptr, 0, 1, 4, false);
    button->MoveTo(x, y, 0);
    button->id = id;
    window->AddGraph(button);
    return button;
}

// These calls act at once and bypass the platform, so nothing has to be dispatched afterwards.
void WindowBaseTest::Click(OWindow* window, int x, int y) {
    window->MouseMove(x, y);
    window->KeyDown(plat::VK_LBUTTON, x, y);
    window->KeyUp(plat::VK_LBUTTON, x, y);
}

void WindowBaseTest::JumpAndClick(OWindow* window, OGraph* from, OGraph* to) {
    plat::ShowWindow(window->hwnd, plat::SW_SHOW);
    // Positions are passed on unscaled, which fits a window shown at its logical size. A 60 x 30
    // button at (100, 50) is hit at (130, 65).
    const auto middleX = [](OGraph* g) { return static_cast<int>(g->x + g->width / 2); };
    const auto middleY = [](OGraph* g) { return static_cast<int>(g->y + g->height / 2); };
    plat::headless::MouseMove(window->hwnd, middleX(from), middleY(from));
    // The window must handle the rest on the first control before the jump is queued; the move,
    // press and release after it are then delivered together.
    DispatchQueued();
    const int x = middleX(to), y = middleY(to);
    plat::headless::MouseMove(window->hwnd, x, y);
    plat::headless::MouseButton(window->hwnd, 1, true, x, y);
    plat::headless::MouseButton(window->hwnd, 1, false, x, y);
    DispatchQueued();
}

int WindowBaseTest::PageCount() const {
    return static_cast<int>(plat::headless::OpenedPages().size());
}

int WindowBaseTest::SoundCount() const {
    int count = 0;
    for (const auto& sound : plat::headless::Sounds())
        if (!sound.dropped)
            ++count;
    return count;
}
