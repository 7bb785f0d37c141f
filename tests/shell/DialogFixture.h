// The dialogs over a game window, with the generated pictures loaded as the program loads them,
// and "table.dat" in the test's own program folder.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "WindowBaseFixture.h"
#include "engine/Ocontrol.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "shell/DataFilePath.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TScoresTable.h"
#include "tests/StoredRecords.h"
#include "tests/TickPass.h"

class DialogTest : public WindowBaseTest, protected StoredTable {
protected:
    void SetUp() override {
        WindowBaseTest::SetUp();
        if (!std::filesystem::exists(plat::ProgramFolder() + "clp"))
            GTEST_SKIP() << "needs the generated pictures in " << plat::ProgramFolder() << "clp";
        ReleaseSharedTables();
        LoadSharedTables();
        tablePath = DataFilePath("table.dat");
        gEffectsOn = 0;
        gCurrentGame = GAME_AIMZAP;
    }

    // The newest window of the class, or null.
    template <class W>
    W* Newest() {
        for (auto it = gAllWindows.rbegin(); it != gAllWindows.rend(); ++it)
            if (auto* w = dynamic_cast<W*>(*it))
                return w;
        return nullptr;
    }

    template <class W>
    bool Alive(W* window) {
        for (OWindow* w : gAllWindows)
            if (w == window)
                return true;
        return false;
    }

    // A click through the window's routing on the middle of the control, the pointer moving there
    // first.
    void ClickOn(OWindow* window, OGraph* control) {
        const int x = static_cast<int>(control->x + control->width / 2);
        const int y = static_cast<int>(control->y + control->height / 2);
        window->MouseMove(x, y);
        Click(window, x, y);
    }

    // A click on a command button and its delayed command (effects off: on the next later tick),
    // then the messages it posted (deferred work, close).
    void Choose(OKillWindowButton* window, OControl* button) {
        window->ControlEvent(button, CONTROL_EVENT_CLICK);
        now += 10;
        TickAsPass(window, now);
        now += 10;
        TickAsPass(window, now);
        DispatchQueued();
    }

    uint32_t now = 100000;
};
