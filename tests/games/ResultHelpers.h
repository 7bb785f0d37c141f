// What the game tests need around the end of a game: the best-scores file held for the test, the
// windows of a class that are open, and the road of a game that ends under its in-game menu.
#pragma once
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/EngineLock.h"
#include "engine/OButton.h"
#include "engine/OWindow.h"
#include "engine/Ocontrol.h"
#include "platform/Messages.h"
#include "shell/AGameWindow.h"
#include "shell/DataFilePath.h"
#include "shell/OWndExit.h"
#include "shell/OWndMenu.h"
#include "shell/OWndResult.h"
#include "storage/TScoresTable.h"
#include "tests/ReadAll.h"
#include "tests/StoredRecords.h"

// "table.dat" in the test's program folder: empty for the life of the object, and put back as it
// was afterwards.
class HeldScoresTable {
public:
    HeldScoresTable() {
        hadTable = std::ifstream(path, std::ios::binary).good();
        if (hadTable)
            saved = ReadAll(path);
        std::remove(path.c_str());
    }
    ~HeldScoresTable() {
        std::remove(path.c_str());
        if (hadTable)
            std::ofstream(path, std::ios::binary) << saved;
    }
    HeldScoresTable(const HeldScoresTable&) = delete;
    HeldScoresTable& operator=(const HeldScoresTable&) = delete;

    // The stored records as "name|board|score", lowest score first.
    std::vector<std::string> Records() const {
        return StoredRecords(path);
    }

private:
    std::string path = DataFilePath(kScoresFileName);
    bool hadTable = false;
    std::string saved;
};

// The open windows of the class, and the newest of them (null for none).
template <class W>
int OpenWindowsOf() {
    int count = 0;
    for (OWindow* window : gAllWindows)
        count += dynamic_cast<W*>(window) != nullptr;
    return count;
}

template <class W>
W* NewestWindowOf() {
    for (auto it = gAllWindows.rbegin(); it != gAllWindows.rend(); ++it)
        if (auto* w = dynamic_cast<W*>(*it))
            return w;
    return nullptr;
}

// The game's menu is opened over it and the game, stepped by pass, ends behind it; the posted key
// opens the result window; the player clicks the menu item at y in what the result window leaves
// of the menu (its right edge), and one more key message comes. Then one result window is open
// and no question, and OK is clicked on it: the caller lets its command run.
template <class Pass, class Dispatch>
void EndUnderTheMenuChooseAndAnswer(AGameWindow* game, int menuY, Pass pass, Dispatch dispatch) {
    game->OpenMenuWindow();
    OWndMenu* menu = NewestWindowOf<OWndMenu>();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3000 && !game->gameOver; ++i)
        pass();
    ASSERT_EQ(game->gameOver, 1);
    dispatch();
    ASSERT_EQ(OpenWindowsOf<OWndResult>(), 1);
    menu->KeyDown(plat::VK_LBUTTON, 385, menuY);
    dispatch();
    game->KeyDown(0, 0, 0);
    EXPECT_EQ(OpenWindowsOf<OWndResult>(), 1);
    EXPECT_EQ(OpenWindowsOf<OWndExit>(), 0);
    OWndResult* result = NewestWindowOf<OWndResult>();
    result->ControlEvent(result->okButton, CONTROL_EVENT_CLICK);
}
