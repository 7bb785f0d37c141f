// The saved game "save%d.dat": tab-terminated numbers inside the data-file envelope.
#include "games/clumpet/AGameClumpetSave.h"

#include <algorithm>
#include <string>
#include "games/BallFrames.h"
#include "games/clumpet/AClumpetBall.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TFields.h"
#include "storage/TScoresTable.h"

namespace {

bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

} // namespace

// The order of the reads is the format itself, since the text carries no field names: it has to
// match the writes in ClumpetSavedGameText one for one.
bool ReadClumpetSavedGame(const std::string& text, int32_t colourCount, ClumpetSavedGame& game) {
    TFieldReader fields(text);
    int32_t v = 0;
    // An empty first field reads as a game that was not started.
    game.started = 0;
    if (fields.Next(v))
        game.started = v != 0 ? 1 : 0;
    if (fields.Next(v))
        game.speedLevel = SpeedLevelAsRead(v);
    if (fields.Next(v))
        game.skill = SkillAsRead(v);
    if (fields.Next(v))
        game.score = CappedScore(v);
    if (fields.Next(v))
        game.bonusTotal = CappedScore(v);
    // Settled before the loops below, which take colorsLeft as their bound: with a colourCount of
    // 5, a saved 7 becomes 5.
    if (fields.Next(v))
        game.colorsLeft = InRange(v, 0, colourCount) ? v : colourCount;
    // A saved 0 reads as 1: a game in play has at least one miss left between two clicks.
    if (fields.Next(v))
        game.missesLeft = v == 0 ? 1 : InRange(v, 1, 3) ? v : 4;
    // Clamped to 1..4, so a saved 9 reads as 4 and -2 as 1.
    if (fields.Next(v))
        game.missAllowance = v > 4 ? 4 : v < 1 ? 1 : v;

    // LoadText indexes gClumpetBallTemplates with these numbers, so one outside 0..colourCount - 1
    // ends the reading.
    for (int32_t k = 0; k < game.colorsLeft && k < CLUMPET_MAX_COLOURS; ++k)
        if (!fields.Next(game.slots[k]) || !InRange(game.slots[k], 0, colourCount - 1))
            return false;
    // A cell names a slot, not a colour: with colorsLeft at 3 the values -1 to 2 pass and a 3 is
    // refused.
    for (int32_t& cell : game.cells)
        if (!fields.Next(cell) || !InRange(cell, -1, game.colorsLeft - 1))
            return false;
    return true;
}

std::string ClumpetSavedGameText(const ClumpetSavedGame& game) {
    TFieldWriter fields;
    fields.Put(game.started);
    fields.Put(game.speedLevel);
    fields.Put(game.skill);
    fields.Put(game.score);
    fields.Put(game.bonusTotal);
    fields.Put(game.colorsLeft);
    fields.Put(game.missesLeft);
    fields.Put(game.missAllowance);
    // Writes as many slots as the reader's loop takes; one more or fewer would shift the cells
    // that follow.
    fields.Put(game.slots, std::min(game.colorsLeft, CLUMPET_MAX_COLOURS));
    fields.Put(game.cells, CLUMPET_CELLS);
    return fields.Text();
}

// Turns pointers into numbers: the slot templates become colours, and the balls on the board
// become indices into those slots.
void AGameClumpet::SaveGame() {
    if (!gSaveGameOn)
        return;
    ClumpetSavedGame game;
    game.TakeFrom(*this);
    for (int32_t k = 0; k < colorsLeft && k < CLUMPET_MAX_COLOURS; ++k)
        game.slots[k] = activeTemplates[k]->color;
    for (int32_t cell = 0; cell < CLUMPET_CELLS; ++cell) {
        const AClumpetBall* ball = board[cell];
        // Stays -1 for an empty cell and for a ball whose colour is in none of the slots in play.
        int32_t slot = -1;
        // The first slot in play that holds the ball's colour.
        for (int32_t k = 0; ball != nullptr && k < colorsLeft && slot < 0; ++k)
            if (activeTemplates[k]->color == ball->color)
                slot = k;
        game.cells[cell] = slot;
    }
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, SavedGamePath(gCurrentGame), ClumpetSavedGameText(game));
}

bool AGameClumpet::LoadGame() {
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, SavedGamePath(gCurrentGame), text);
    // The switch is tested after the read, so when it is off the text is dropped and the window
    // keeps its state.
    if (!gSaveGameOn)
        return false;
    return LoadText(text);
}

bool AGameClumpet::LoadText(const std::string& text) {
    if (text.empty())
        return false;
    ClumpetSavedGame game;
    game.TakeFrom(*this);
    const bool complete = ReadClumpetSavedGame(text, ColourCount(), game);
    // The header stays in force also when the reading stopped early; the caller then deals a new
    // board.
    game.GiveTo(*this);
    if (!complete)
        return false;
    // The slots come back first, because the cells below are indices into activeTemplates.
    for (int32_t k = 0; k < colorsLeft && k < CLUMPET_MAX_COLOURS; ++k)
        activeTemplates[k] = static_cast<AClumpetBall*>(gClumpetBallTemplates[game.slots[k]]);
    bool placed = false;
    for (int32_t cell = 0; cell < CLUMPET_CELLS; ++cell) {
        if (game.cells[cell] == -1)
            continue;
        // Several cells may name the same slot, so the board gets a clone per cell and the
        // template itself stays off it.
        AClumpetBall* ball = AClumpetBall::CloneFor(activeTemplates[game.cells[cell]], this);
        const Point p = CellToPixel(cell);
        ball->MoveTo(p.x, p.y, 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->state = CLUMPET_BALL_REST;
        AddGraph(ball);
        board[cell] = ball;
        placed = true;
    }
    // A started game whose cells were all -1 has no ball to play with, so it is restarted.
    if (gameStarted && !placed) {
        Restart();
    } else if (gameStarted) {
        EnableInput();
        initialFill = 0;
    } else {
        // Left while its board was being dealt: a new board, with speed and skill kept.
        ReleaseBoard();
        if (skillLabel != nullptr)
            skillLabel->Clear();
        NewGame();
    }
    // True also after Restart or NewGame: the board has been seen to, unlike after the false
    // returns above.
    return true;
}
