// The saved game "save%d.dat": tab-terminated decimal numbers inside the data-file envelope.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

std::string SavePath() {
    char name[32];
    std::snprintf(name, sizeof name, "save%d.dat", static_cast<int>(gCurrentGame.load()));
    return DataFilePath(name);
}

// The fields of the text one by one: the text up to the next tab or its end.
class FieldReader {
public:
    explicit FieldReader(const std::string& text) : text(text) {}

    // False when the text has ended; otherwise empty tells whether the field held nothing.
    bool Next(long& value, bool& empty) {
        if (pos >= text.size())
            return false;
        const size_t tab = text.find('\t', pos);
        const size_t end = tab == std::string::npos ? text.size() : tab;
        const std::string field = text.substr(pos, end - pos);
        pos = tab == std::string::npos ? text.size() : tab + 1;
        empty = field.empty();
        // Like atol: a number beyond a long is held at its least or greatest value, which the checks
        // below take as any other value out of range.
        value = std::strtol(field.c_str(), nullptr, 10);
        return true;
    }

private:
    const std::string& text;
    size_t pos = 0;
};

} // namespace

void OGameWindow::SaveGame() {
    if (!gSaveGameOn)
        return;
    std::string text;
    auto put = [&text](long value) { text += std::to_string(value) + "\t"; };
    put(speedLevel);
    put(skill);
    put(score);
    put(colorsLeft);
    put(missAllowance);
    put(missesLeft);
    for (int i = 0; i < colorsLeft; ++i)
        put(colorSlots[i] != nullptr ? colorSlots[i]->color : 0);
    for (int i = 0; i < AIM_CELLS; ++i) {
        const int slot = SlotOf(board[i]);
        put(board[i] == nullptr ? -1 : std::max(slot, 0));
    }
    put(std::max(SlotOf(cannonBall), 0));
    put(std::max(SlotOf(nextBall), 0));
    put(gameStarted);
    WriteDataFile(TScoresTable(), SavePath(), text);
}

bool OGameWindow::LoadGame() {
    std::string text;
    ReadDataFile(TScoresTable(), SavePath(), text);
    if (!gSaveGameOn)
        return false;
    return LoadText(text);
}

bool OGameWindow::LoadText(const std::string& text) {
    if (text.empty())
        return false;
    // Everything is read and judged first: a file found invalid leaves no value and no ball behind.
    FieldReader fields(text);
    long value = 0;
    bool empty = false;
    // A scalar: an empty or missing field keeps the window's value.
    auto scalar = [&](long current) {
        if (!fields.Next(value, empty) || empty)
            return current;
        return value;
    };
    long speed = scalar(speedLevel);
    speed = speed >= 0 && speed <= 4 ? speed : 1;
    long newSkill = scalar(skill);
    newSkill = newSkill >= 0 && newSkill <= 2 ? newSkill : 0;
    const int32_t newScore = CappedScore(scalar(score));
    long colors = scalar(colorsLeft);
    colors = colors >= 1 && colors <= AIM_COLORS ? colors : AIM_COLORS;
    long allowance = scalar(missAllowance);
    allowance = std::max(1L, std::min(allowance, colors - 2 * newSkill));
    long misses = scalar(missesLeft);
    misses = misses >= 1 && misses <= allowance ? misses : allowance;

    // A list field: an empty one repeats the one before; a list that starts empty or a text that
    // ends inside a list makes the file invalid.
    long previous = 0;
    auto listField = [&](bool first, long& out) {
        if (!fields.Next(value, empty) || (empty && first))
            return false;
        out = empty ? previous : value;
        previous = out;
        return true;
    };
    OBall* slots[AIM_COLORS] = {};
    for (int i = 0; i < colors; ++i) {
        long slot = 0;
        if (!listField(i == 0, slot) || slot < 0 || slot >= AIM_COLORS)
            return false;
        slots[i] = static_cast<OBall*>(gBallTemplates[slot]);
    }
    std::vector<int> cells(AIM_CELLS, -1);
    for (int i = 0; i < AIM_CELLS; ++i) {
        long cell = 0;
        if (!listField(i == 0, cell) || cell < -1 || cell >= colors)
            return false;
        cells[i] = static_cast<int>(cell);
    }
    long cannonSlot = scalar(0);
    cannonSlot = cannonSlot >= 0 && cannonSlot < colors ? cannonSlot : 0;
    long nextSlot = scalar(0);
    nextSlot = nextSlot >= 0 && nextSlot < colors ? nextSlot : 0;
    const bool started = scalar(gameStarted) != 0;

    speedLevel = static_cast<int32_t>(speed);
    skill = static_cast<int32_t>(newSkill);
    score = newScore;
    colorsLeft = static_cast<int32_t>(colors);
    missAllowance = static_cast<int32_t>(allowance);
    missesLeft = static_cast<int32_t>(misses);
    for (int i = 0; i < colorsLeft; ++i)
        colorSlots[i] = slots[i];
    bool placed = false;
    for (int i = 0; i < AIM_CELLS; ++i) {
        if (cells[i] < 0)
            continue;
        OBall* ball = OBall::CloneFor(colorSlots[cells[i]], this);
        ball->MoveTo(CellX(i), CellY(i), 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->motion = BALL_RESTING;
        AddGraph(ball);
        board[i] = ball;
        placed = true;
    }
    CreateCannonBall(static_cast<int>(cannonSlot));
    CreateNextBall(static_cast<int>(nextSlot));
    gameStarted = started ? 1 : 0;
    if (started) {
        if (!placed) {
            // Restart begins a new fill, which goes on as a fill.
            Restart();
        } else {
            boardBusy = 0;
            ShowShotsLeft();
            initialFill = 0;
        }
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
