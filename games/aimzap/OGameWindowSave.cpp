// The saved game "save%d.dat": tab-terminated decimal numbers inside the data-file envelope.
#include "games/aimzap/OGameWindowSave.h"

#include <algorithm>
#include <string>
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TFields.h"
#include "storage/TScoresTable.h"

bool ReadAimSavedGame(const std::string& text, AimSavedGame& game) {
    TFieldReader fields(text);
    // A scalar: an empty or missing field keeps the value it had.
    auto scalar = [&fields](int32_t& value) { fields.Next(value); };
    scalar(game.speedLevel);
    game.speedLevel = SpeedLevelAsRead(game.speedLevel);
    scalar(game.skill);
    game.skill = SkillAsRead(game.skill);
    scalar(game.score);
    game.score = CappedScore(game.score);
    scalar(game.colorsLeft);
    const int32_t colors = game.colorsLeft >= 1 && game.colorsLeft <= AIM_COLORS ? game.colorsLeft : AIM_COLORS;
    game.colorsLeft = colors;
    scalar(game.missAllowance);
    game.missAllowance = std::max(1, std::min(game.missAllowance, colors - 2 * game.skill));
    scalar(game.missesLeft);
    if (game.missesLeft < 1 || game.missesLeft > game.missAllowance)
        game.missesLeft = game.missAllowance;

    // A list field: an empty one repeats the one before; a list that starts empty or a text that
    // ends inside a list makes the file invalid.
    int32_t previous = 0;
    auto listField = [&](bool first, int32_t& out) {
        if (fields.AtEnd())
            return false;
        int32_t value = previous;
        if (!fields.Next(value) && first)
            return false;
        out = previous = value;
        return true;
    };
    for (int i = 0; i < colors; ++i)
        if (!listField(i == 0, game.slots[i]) || game.slots[i] < 0 || game.slots[i] >= AIM_COLORS)
            return false;
    for (int i = 0; i < AIM_CELLS; ++i)
        if (!listField(i == 0, game.cells[i]) || game.cells[i] < -1 || game.cells[i] >= colors)
            return false;
    scalar(game.cannonSlot);
    game.cannonSlot = game.cannonSlot >= 0 && game.cannonSlot < colors ? game.cannonSlot : 0;
    scalar(game.nextSlot);
    game.nextSlot = game.nextSlot >= 0 && game.nextSlot < colors ? game.nextSlot : 0;
    scalar(game.started);
    game.started = game.started != 0 ? 1 : 0;
    return true;
}

std::string AimSavedGameText(const AimSavedGame& game) {
    TFieldWriter fields;
    fields.Put(game.speedLevel);
    fields.Put(game.skill);
    fields.Put(game.score);
    fields.Put(game.colorsLeft);
    fields.Put(game.missAllowance);
    fields.Put(game.missesLeft);
    fields.Put(game.slots, std::min(game.colorsLeft, AIM_COLORS));
    fields.Put(game.cells, AIM_CELLS);
    fields.Put(game.cannonSlot);
    fields.Put(game.nextSlot);
    fields.Put(game.started);
    return fields.Text();
}

void OGameWindow::SaveGame() {
    if (!gSaveGameOn)
        return;
    AimSavedGame game;
    game.TakeFrom(*this);
    for (int i = 0; i < colorsLeft && i < AIM_COLORS; ++i)
        game.slots[i] = colorSlots[i] != nullptr ? colorSlots[i]->color : 0;
    for (int i = 0; i < AIM_CELLS; ++i)
        game.cells[i] = board[i] == nullptr ? -1 : std::max(SlotOf(board[i]), 0);
    game.cannonSlot = std::max(SlotOf(cannonBall), 0);
    game.nextSlot = std::max(SlotOf(nextBall), 0);
    WriteDataFile(TScoresTable(), SavedGamePath(gCurrentGame), AimSavedGameText(game));
}

bool OGameWindow::LoadGame() {
    std::string text;
    ReadDataFile(TScoresTable(), SavedGamePath(gCurrentGame), text);
    if (!gSaveGameOn)
        return false;
    return LoadText(text);
}

bool OGameWindow::LoadText(const std::string& text) {
    if (text.empty())
        return false;
    // Everything is read and judged first: a file found invalid leaves no value and no ball behind.
    AimSavedGame game;
    game.TakeFrom(*this);
    if (!ReadAimSavedGame(text, game))
        return false;

    game.GiveTo(*this);
    for (int i = 0; i < colorsLeft; ++i)
        colorSlots[i] = static_cast<OBall*>(gBallTemplates[game.slots[i]]);
    bool placed = false;
    for (int i = 0; i < AIM_CELLS; ++i) {
        if (game.cells[i] < 0)
            continue;
        OBall* ball = OBall::CloneFor(colorSlots[game.cells[i]], this);
        ball->MoveTo(CellX(i), CellY(i), 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->motion = BALL_RESTING;
        AddGraph(ball);
        board[i] = ball;
        placed = true;
    }
    CreateCannonBall(game.cannonSlot);
    CreateNextBall(game.nextSlot);
    if (gameStarted) {
        // A started game whose board is empty is a new game, but its fill is no first fill: a
        // leave waits for the board and saves the game as started.
        if (!placed) {
            Restart();
        } else {
            boardBusy = 0;
            ShowShotsLeft();
        }
        initialFill = 0;
    } else {
        ReleaseBoard();
        if (skillLabel != nullptr)
            skillLabel->Clear();
        NewGame();
        ReleaseBall(cannonBall);
        if (nextShown) {
            ReleaseBall(nextBall);
            nextShown = 0;
        }
        initialFill = 1;
    }
    return true;
}
