/*
 * Checks the window in which the player binds keys to the four rows of moves. A test opens it
 * through the options window, selects a row with a click and sends the next key, which becomes
 * that row's binding unless it is refused or belongs to another row. The window edits the game's
 * own array of codes, so a binding can be read from the game at once, and Cancel has to put the
 * earlier codes back. Rows are 75 units high and start at y 70.
 */
#include <gtest/gtest.h>
#include "DialogFixture.h"
#include "engine/OButton.h"
#include "engine/Otext.h"
#include "shell/AStringBStop.h"
#include "shell/OWndKeys.h"
#include "shell/OWndOptions.h"
#include "tests/TickPass.h"

namespace {

class Keys : public DialogTest {
protected:
    // The key-binding window as the player reaches it: the options window's Keys button.
    OWndKeys* OpenKeys() {
        gCurrentGame = GAME_DEUCE;
        game = OpenGame();
        game->OpenOptionsWindow();
        options = Newest<OWndOptions>();
        EXPECT_NE(options, nullptr);
        // The options window must stay alive under the key window, because it owns it.
        Choose(options, options->keysButton);
        OWndKeys* keys = Newest<OWndKeys>();
        EXPECT_NE(keys, nullptr);
        return keys;
    }

    // Returns a copy of the four codes, so a later binding does not change a result already taken.
    std::vector<int32_t> Codes() const { return {game->keyCodes, game->keyCodes + 4}; }

    std::vector<std::string> Texts(OWndKeys* keys) const {
        std::vector<std::string> texts;
        for (OText* text : keys->keyTexts)
            texts.push_back(text->text);
        return texts;
    }

    // A left click on row r.
    void SelectRow(OWndKeys* keys, int row) { keys->KeyDown(plat::VK_LBUTTON, 100, 70 + 75 * row + 10); }

    TestGame* game = nullptr;
    OWndOptions* options = nullptr;
};

TEST_F(Keys, OpensFromTheOptionsOnTheGamesCodes) {
    OWndKeys* keys = OpenKeys();
    EXPECT_EQ(keys->owner, options);
    // Compares addresses, not contents: both names must lead to the same array, or bindings would
    // not reach the game.
    EXPECT_EQ(keys->keyCodes, game->keyCodes);
    EXPECT_EQ(keys->logicalWidth, 336);
    EXPECT_EQ(keys->logicalHeight, 540);
    EXPECT_EQ(Texts(keys), (std::vector<std::string>{"Left arrow", "Right arrow", "Down arrow", "Up arrow"}));
    EXPECT_EQ(keys->rowCaptions[3]->text, "FAST MOVE");
}

TEST_F(Keys, CapturedKeyBecomesTheRowsBinding) {
    OWndKeys* keys = OpenKeys();
    SelectRow(keys, 2);
    EXPECT_TRUE(keys->capturing);
    EXPECT_EQ(keys->selectedRow, 2);
    // The row's text is emptied while it waits, though its old code stays stored until a key is
    // accepted.
    EXPECT_EQ(keys->keyTexts[2]->text, "");
    keys->KeyDown('S', 0, 0);
    EXPECT_FALSE(keys->capturing);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{37, 39, 'S', 38}));
    EXPECT_EQ(keys->keyTexts[2]->text, "S");
}

TEST_F(Keys, KeyOfAnotherRowMovesTheWaitThere) {
    OWndKeys* keys = OpenKeys();
    SelectRow(keys, 0);
    // Row 0 takes code 39 although row 1 still holds it, and the wait moves to row 1. For a moment
    // both rows store 39, but row 1 shows an empty text.
    keys->KeyDown(plat::VK_RIGHT, 0, 0);   // row 1's key
    EXPECT_TRUE(keys->capturing);
    EXPECT_EQ(keys->selectedRow, 1);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{39, 39, 40, 38}));
    EXPECT_EQ(Texts(keys), (std::vector<std::string>{"Right arrow", "", "Down arrow", "Up arrow"}));
    // The same happens again: row 1 takes 38 and row 3 has to wait. The blank belongs to no row,
    // so it ends the chain with four different codes.
    keys->KeyDown(plat::VK_UP, 0, 0);   // row 3's key
    EXPECT_EQ(keys->selectedRow, 3);
    keys->KeyDown(' ', 0, 0);
    EXPECT_FALSE(keys->capturing);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{39, 38, 40, ' '}));
    EXPECT_EQ(Texts(keys), (std::vector<std::string>{"Right arrow", "Up arrow", "Down arrow", "Space"}));
}

TEST_F(Keys, RefusedKeysLeaveTheRowWaiting) {
    OWndKeys* keys = OpenKeys();
    SelectRow(keys, 1);
    // Enter, Pause, 'P' and F1 belong to the game; codes outside 1 to 255 cannot be stored.
    for (int key : {13, 19, 80, 112, 0, 256, 0x1025, -37}) {
        keys->KeyDown(key, 0, 0);
        EXPECT_TRUE(keys->capturing) << key;
        EXPECT_EQ(keys->selectedRow, 1);
    }
    EXPECT_EQ(Codes(), (std::vector<int32_t>{37, 39, 40, 38}));
    // The upper end of the range is still allowed, and it goes to the row that kept waiting
    // through all the refusals.
    keys->KeyDown(255, 0, 0);
    EXPECT_EQ(game->keyCodes[1], 255);
}

TEST_F(Keys, ClickWhileWaitingBindsTheButtonAndPressesNothing) {
    OWndKeys* keys = OpenKeys();
    SelectRow(keys, 0);
    // While a row waits, the mouse button is a key like the others, so the click on the Default
    // button is bound to row 0 and starts no command.
    Click(keys, static_cast<int>(keys->defaultButton->x + 5), static_cast<int>(keys->defaultButton->y + 5));
    EXPECT_EQ(game->keyCodes[0], plat::VK_LBUTTON);
    EXPECT_EQ(keys->keyTexts[0]->text, "Left Button");
    EXPECT_EQ(keys->commandPending, 0);
    EXPECT_EQ(keys->commandTime, 0u);
}

TEST_F(Keys, ClicksOutsideTheRowsSelectNothing) {
    OWndKeys* keys = OpenKeys();
    // The rows cover y 70 to 369. One unit above, one below and a point further down must all
    // miss, while 369 still counts as row 3, since 299 / 75 is 3.
    for (int y : {69, 370, 400}) {
        keys->KeyDown(plat::VK_LBUTTON, 100, y);
        EXPECT_FALSE(keys->capturing) << y;
    }
    keys->KeyDown(plat::VK_LBUTTON, 100, 369);
    EXPECT_EQ(keys->selectedRow, 3);
}

TEST_F(Keys, DefaultThenCancelOrOk) {
    for (bool ok : {false, true}) {
        OWndKeys* keys = OpenKeys();
        SelectRow(keys, 0);
        keys->KeyDown('A', 0, 0);
        // Closing with OK keeps 'A' for row 0. The second opening therefore starts from {'A', 39,
        // 40, 38}, which is what Cancel must bring back.
        Choose(keys, keys->okButton);
        Choose(options, options->keysButton);
        keys = Newest<OWndKeys>();
        ASSERT_NE(keys, nullptr);
        SelectRow(keys, 1);
        keys->KeyDown('D', 0, 0);
        // Default resets all four rows, undoing both 'A' and 'D', and leaves the window open so
        // that the choice can still be cancelled.
        Choose(keys, keys->defaultButton);
        EXPECT_TRUE(Alive(keys));
        EXPECT_EQ(Codes(), (std::vector<int32_t>{37, 39, 40, 38}));
        EXPECT_EQ(Texts(keys), (std::vector<std::string>{"Left arrow", "Right arrow", "Down arrow", "Up arrow"}));
        Choose(keys, ok ? keys->okButton : keys->cancelButton);
        EXPECT_FALSE(Alive(keys));
        EXPECT_TRUE(Alive(options));
        // Cancel goes back to the codes at opening, with 'A' bound to MOVE LEFT.
        EXPECT_EQ(Codes(), ok ? (std::vector<int32_t>{37, 39, 40, 38}) : (std::vector<int32_t>{'A', 39, 40, 38}))
            << ok;
        // The second round needs a new game with its codes untouched, so both windows go, the
        // owned one first.
        options->Destroy();
        game->Destroy();
    }
}

TEST_F(Keys, WaitingCaptionPulses) {
    OWndKeys* keys = OpenKeys();
    SelectRow(keys, 2);
    // After 51 ticks the caption of the waiting row is fully transparent, and the 52nd starts the
    // pulse again from 0.
    for (int i = 0; i < 51; ++i)
        TickAsPass(keys, now += 20);
    EXPECT_EQ(keys->rowCaptions[2]->GetTransparency(), 255);
    TickAsPass(keys, now += 20);
    EXPECT_EQ(keys->rowCaptions[2]->GetTransparency(), 0);
    // Moves the pulse on by one tick before the key arrives. The end of the wait must leave the
    // caption fully visible, wherever the pulse was.
    TickAsPass(keys, now += 20);
    keys->KeyDown('Q', 0, 0);
    EXPECT_EQ(keys->rowCaptions[2]->GetTransparency(), 0);
    EXPECT_EQ(keys->rowCaptions[1]->GetTransparency(), 0);
}

TEST_F(Keys, NamesOfTheKeys) {
    OWndKeys* keys = OpenKeys();
    struct Case {
        int32_t code;
        const char* name;
    };
    const Case cases[] = {
        {1, "Left Button"}, {4, "Middle Button"}, {12, "Num Pad 5"}, {27, "ESC"}, {46, "Del"},
        {65, "A"}, {'7', "7"}, {96, "NumPad 0"}, {105, "NumPad 9"}, {106, "Num Pad *"},
        {108, "Num Pad *"}, {111, "Num Pad /"}, {112, "F1"}, {124, "F13"}, {135, "F24"},
        {145, "Scroll Lock"}, {186, ";"}, {192, "~"}, {220, "\\"}, {222, "'"},
        {0x141, "A"},   // not in the table: the character of the low byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys->KeyName(c.code), c.name) << c.code;
    // Counted after the lookups, one of which was for a code without an entry, so a lookup that
    // added entries would show up here.
    EXPECT_EQ(keys->keyNames.size(), 76u);
}

} // namespace
