// Game and dialog windows over the shell fixture: a game that records its commands, ticks and
// restarts, and a dialog that records its commands.
#pragma once
#include <cstdint>
#include <vector>
#include "ShellFixture.h"
#include "shell/AGameWindow.h"
#include "shell/OKillWindowButton.h"

class OControl;
class OGraph;

struct RecordedCommand {
    OControl* control;
    int code;
};

class TestGame : public AGameWindow {
public:
    explicit TestGame(OWindow* owner) : AGameWindow(owner) {}
    void Tick(uint32_t now) override;
    void KeyDown(int key, int x, int y) override;
    void Restart() override { ++restarts; }
    void OnCommand(OControl* control, int code) override { commands.push_back({control, code}); }

    std::vector<RecordedCommand> commands;
    std::vector<int> keysDown;
    int restarts = 0;
    int ticks = 0;
};

// A game whose panel commands are the window base's, with the family rules a test sets.
class PanelGame : public TestGame {
public:
    explicit PanelGame(OWindow* owner) : TestGame(owner) {}
    void OnCommand(OControl* control, int code) override { PanelCommand(control, code, rules); }

    AGameRules rules{0, false, false};
};

class TestDialog : public OKillWindowButton {
public:
    explicit TestDialog(OWindow* owner) : OKillWindowButton(owner) {}
    void OnCommand(OControl* control, int code) override { commands.push_back({control, code}); }

    std::vector<RecordedCommand> commands;
};

// With ShellTest's tables: the button templates come without picture files (60 x 30, empty).
class WindowBaseTest : public ShellTest {
protected:
    // A started 800 x 600 game window with the panel.
    TestGame* OpenGame();
    PanelGame* OpenPanelGame();
    // A started dialog of the size; the owner may be null.
    TestDialog* OpenDialog(OWindow* owner, int width, int height);
    // A command button (60 x 30) with the id, attached to the window at (x, y).
    OControl* AddCommandButton(OWindow* window, int32_t id, double x, double y);
    // Left button down and up at a logical point, moving there first, through the window's routing.
    void Click(OWindow* window, int x, int y);
    // Through the platform's input, as a desktop delivers it: the pointer rests on one control,
    // reaches the other in one motion and clicks there without moving again.
    void JumpAndClick(OWindow* window, OGraph* from, OGraph* to);
    int PageCount() const;
    // Sounds played (not dropped) since the test began.
    int SoundCount() const;
};
