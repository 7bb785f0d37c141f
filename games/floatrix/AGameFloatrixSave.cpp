// The saved game "save%d.dat" and the key bindings "keys.dat": one line of tab-terminated decimal
// numbers inside the data-file envelope.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AFloatrixFigure.h"
#include "games/floatrix/AGameFloatrix.h"
#include "shell/DataFilePath.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

const char* const kKeysFileName = "keys.dat";   // in the current folder, by its bare name

std::string SaveFilePath() {
    char name[32];
    std::snprintf(name, sizeof name, "save%d.dat", static_cast<int>(gCurrentGame));
    return DataFilePath(name);
}

void Put(std::string& text, int32_t value) {
    text += std::to_string(value);
    text += '\t';
}

// Reads the tab-terminated fields of a text one by one.
class FieldReader {
public:
    explicit FieldReader(const std::string& text) : text(text) {}

    // False for an empty field (two tabs in a row, or the end of the text).
    bool Next(int32_t* value) {
        size_t end = text.find('\t', at);
        if (end == std::string::npos)
            end = text.size();
        std::string field = text.substr(at, end - at);
        at = end < text.size() ? end + 1 : end;
        if (field.empty())
            return false;
        // A field that is not a number reads as 0, as atol has it; out of range it saturates.
        long long v = std::strtoll(field.c_str(), nullptr, 10);
        if (v > INT32_MAX)
            v = INT32_MAX;
        if (v < INT32_MIN)
            v = INT32_MIN;
        *value = static_cast<int32_t>(v);
        return true;
    }

private:
    const std::string& text;
    size_t at = 0;
};

int32_t TemplateIndex(const AFloatrixBall* slot) {
    for (int i = 0; i < kBallColors; ++i)
        if (slot != nullptr && gFloatrixBallTemplates[i] == slot)
            return i;
    return -1;
}

} // namespace

std::string AGameFloatrix::SaveText() {
    std::string text;
    Put(text, speedLevel);
    Put(text, skill);
    Put(text, score);
    Put(text, bonusTotal);
    Put(text, colorsLeft);
    Put(text, missesLeft);
    for (int32_t k = 0; k < colorsLeft && k < FLOATRIX_COLORS; ++k)
        Put(text, TemplateIndex(colorSlots[k]));
    for (int32_t cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell) {
        int32_t slot = -1;
        if (const AFloatrixBall* ball = cells[cell]) {
            for (int32_t k = 0; k < FLOATRIX_COLORS; ++k)
                if (colorSlots[k] != nullptr && TemplateIndex(colorSlots[k]) == ball->color) {
                    slot = k;
                    break;
                }
        }
        Put(text, slot);
    }
    // The file records a current figure, also between a lock and the next figure.
    if (currentFigure != nullptr && currentFigure->balls.empty() && endPhase == 0)
        SpawnNextFigure();
    // Always three fields per figure, -1 for a ball it lacks, so that no later field shifts
    // (a spawn may be blocked and leave no current figure).
    for (AFloatrixFigure* figure : {currentFigure, nextFigure}) {
        int32_t c[3] = {-1, -1, -1};
        if (figure != nullptr && !figure->balls.empty())
            figure->GetColors(&c[0], &c[1], &c[2]);
        for (int32_t colour : c)
            Put(text, colour);
    }
    return text;
}

void AGameFloatrix::SaveGame() {
    if (!gSaveGameOn)
        return;
    std::string text = SaveText();
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, SaveFilePath(), text);
}

bool AGameFloatrix::LoadGame() {
    if (!gSaveGameOn)
        return false;
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, SaveFilePath(), text);
    return LoadText(text);
}

bool AGameFloatrix::LoadText(const std::string& text) {
    if (text.empty())
        return false;
    FieldReader fields(text);
    // Fields 1 to 6, applied only once the whole file has been accepted.
    int32_t speed = speedLevel, level = skill, points = score, bonus = bonusTotal;
    int32_t colours = colorsLeft, misses = missesLeft, v = 0;
    if (fields.Next(&v))
        speed = v >= 0 && v <= 4 ? v : 1;
    if (fields.Next(&v))
        level = v >= 0 && v <= 2 ? v : 0;
    if (fields.Next(&v))
        points = CappedScore(v);
    if (fields.Next(&v))
        bonus = CappedScore(v);
    // No colour in play would leave nothing to fill or spawn with.
    if (fields.Next(&v))
        colours = v >= 1 && v <= FLOATRIX_COLORS ? v : FLOATRIX_COLORS;
    if (fields.Next(&v))
        misses = v == 0 ? 0 : 1;
    AFloatrixBall* slots[FLOATRIX_COLORS] = {};
    for (int32_t k = 0; k < colours; ++k) {
        if (!fields.Next(&v) || v < 0 || v > 5)
            return false;
        slots[k] = static_cast<AFloatrixBall*>(gFloatrixBallTemplates[v]);
    }
    int32_t board[FLOATRIX_BOARD_CELLS];
    for (int32_t& slot : board)
        if (!fields.Next(&slot) || slot < -1 || slot >= colours)
            return false;
    int32_t figureColours[2][3] = {{0, 0, 0}, {0, 0, 0}};
    for (auto& figure : figureColours)
        for (int32_t& colour : figure)
            if (fields.Next(&v))
                colour = v >= 0 && v <= 6 ? v : 0;

    speedLevel = speed;
    skill = level;
    score = points;
    bonusTotal = bonus;
    colorsLeft = colours;
    missesLeft = misses;
    for (int32_t k = 0; k < colours; ++k)
        colorSlots[k] = slots[k];
    bool anyBall = false;
    for (int32_t cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell) {
        if (board[cell] < 0)
            continue;
        AFloatrixBall* ball = AFloatrixBall::CloneFor(colorSlots[board[cell]], this);
        Point p = CellToPoint(cell);
        ball->MoveTo(p.x, p.y, 0);
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->motion = MOTION_IDLE;
        ball->SetVisible(true);
        AddGraph(ball);
        cells[cell] = ball;
        anyBall = true;
    }
    // A loaded game goes on from its board: no initial fill, and no figure until this one locks.
    firstFill = 0;
    fillQueue.clear();
    colorQueue.clear();
    figureDone = 0;
    const int32_t* c = figureColours[0];
    if (currentFigure == nullptr || !currentFigure->Create(this, 0, 0, false, c[0], c[1], c[2])) {
        Restart();
        return false;
    }
    if (skill == 2)
        currentFigure->StartRising();
    c = figureColours[1];
    Point preview = PreviewPoint();
    if (nextFigure != nullptr)
        nextFigure->Create(this, preview.x, preview.y, true, c[0], c[1], c[2]);
    if (!anyBall)
        Restart();
    return true;
}

void AGameFloatrix::SaveKeys() {
    std::string text;
    for (int32_t code : keyCodes)
        Put(text, code);
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, kKeysFileName, text);
}

bool AGameFloatrix::LoadKeys() {
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, kKeysFileName, text);
    if (text.empty())
        return false;
    FieldReader fields(text);
    // A code that names no key keeps the one it has (the default, read at start), so that the
    // action never goes dead.
    for (int32_t& code : keyCodes) {
        int32_t v;
        if (fields.Next(&v) && v >= 1 && v <= 255)
            code = v;
    }
    return true;
}
