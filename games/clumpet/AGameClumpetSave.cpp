// The saved game "save%d.dat": tab-terminated numbers inside the data-file envelope.
#include "games/clumpet/AGameClumpet.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "games/BallFrames.h"
#include "games/clumpet/AClumpetBall.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

std::string SaveFilePath() {
    char name[32];
    std::snprintf(name, sizeof name, "save%d.dat", static_cast<int>(gCurrentGame));
    return DataFilePath(name);
}

// Reads the fields of the text one after the other: a field runs to the next tab or the end.
class FieldReader {
public:
    explicit FieldReader(const std::string& text) : text(text) {}

    // False for an empty field. A field without digits reads as 0; a number beyond 32 bits reads
    // as the widest value, so that no range rule can mistake it for a small one.
    bool Next(long long& value) {
        size_t end = text.find('\t', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string field = pos < text.size() ? text.substr(pos, end - pos) : std::string();
        pos = end + 1;
        if (field.empty())
            return false;
        value = std::strtoll(field.c_str(), nullptr, 10);
        return true;
    }

private:
    const std::string& text;
    size_t pos = 0;
};

bool InRange(long long v, long long low, long long high) { return v >= low && v <= high; }

} // namespace

void AGameClumpet::SaveGame() {
    if (!gSaveGameOn)
        return;
    std::string text;
    auto put = [&text](long long v) { text += std::to_string(v) + "\t"; };
    put(gameStarted);
    put(speedLevel);
    put(skill);
    put(score);
    put(bonusTotal);
    put(colorsLeft);
    put(missesLeft);
    put(missAllowance);
    for (int32_t k = 0; k < colorsLeft; ++k)
        put(activeTemplates[k]->color);
    for (AClumpetBall* ball : board) {
        int32_t slot = -1;
        // The first slot in play that holds the ball's colour.
        for (int32_t k = 0; ball != nullptr && k < colorsLeft && slot < 0; ++k)
            if (activeTemplates[k]->color == ball->color)
                slot = k;
        put(slot);
    }
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, SaveFilePath(), text);
}

bool AGameClumpet::LoadGame() {
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, SaveFilePath(), text);
    if (!gSaveGameOn)
        return false;
    return LoadText(text);
}

bool AGameClumpet::LoadText(const std::string& text) {
    if (text.empty())
        return false;
    // An empty first field reads as a game that was not started.
    gameStarted = 0;
    FieldReader fields(text);
    long long v = 0;
    if (fields.Next(v))
        gameStarted = v != 0 ? 1 : 0;
    if (fields.Next(v))
        speedLevel = InRange(v, 0, 4) ? static_cast<int32_t>(v) : 1;
    if (fields.Next(v))
        skill = InRange(v, 0, 2) ? static_cast<int32_t>(v) : 0;
    if (fields.Next(v))
        score = CappedScore(v);
    if (fields.Next(v))
        bonusTotal = CappedScore(v);
    if (fields.Next(v))
        colorsLeft = InRange(v, 0, ColourCount()) ? static_cast<int32_t>(v) : ColourCount();
    long long misses = missesLeft;
    if (fields.Next(v))
        misses = v;
    if (fields.Next(v))
        missAllowance = v > 4 ? 4 : v < 1 ? 1 : static_cast<int32_t>(v);
    // A game in play has at least one miss left (none would never bring a flock again) and never
    // more than its allowance.
    missesLeft = static_cast<int32_t>(std::max(1LL, std::min(misses, static_cast<long long>(missAllowance))));

    bool complete = true;
    for (int32_t k = 0; k < colorsLeft && complete; ++k) {
        complete = fields.Next(v) && InRange(v, 0, ColourCount() - 1);
        if (complete)
            activeTemplates[k] = static_cast<AClumpetBall*>(gClumpetBallTemplates[v]);
    }
    bool placed = false;
    for (int32_t cell = 0; cell < CLUMPET_CELLS && complete; ++cell) {
        complete = fields.Next(v) && InRange(v, -1, colorsLeft - 1);
        if (!complete || v == -1)
            continue;
        AClumpetBall* ball = AClumpetBall::CloneFor(activeTemplates[v], this);
        const Point p = CellToPixel(cell);
        ball->MoveTo(p.x, p.y, 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->state = CLUMPET_BALL_REST;
        AddGraph(ball);
        board[cell] = ball;
        placed = true;
    }
    if (!complete) {
        // The header values read so far stay; the caller deals a new board.
        ReleaseBoard();
        return false;
    }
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
    return true;
}
