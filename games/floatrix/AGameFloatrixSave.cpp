// The saved game "save%d.dat" and the key bindings "keys.dat": one line of tab-terminated decimal
// numbers inside the data-file envelope.
#include "games/floatrix/AGameFloatrixSave.h"

#include <algorithm>
#include "games/BallFrames.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AFloatrixFigure.h"
#include "shell/DataFilePath.h"
#include "shell/ScoreCap.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TFields.h"
#include "storage/TScoresTable.h"

namespace {

int32_t TemplateIndex(const AFloatrixBall* slot) {
    for (int i = 0; i < kBallColors; ++i)
        if (slot != nullptr && gFloatrixBallTemplates[i] == slot)
            return i;
    return -1;
}

} // namespace

bool ReadFloatrixSavedGame(const std::string& text, FloatrixSavedGame& game) {
    TFieldReader fields(text);
    int32_t v = 0;
    if (fields.Next(v))
        game.speedLevel = SpeedLevelAsRead(v);
    if (fields.Next(v))
        game.skill = SkillAsRead(v);
    if (fields.Next(v))
        game.score = CappedScore(v);
    if (fields.Next(v))
        game.bonusTotal = CappedScore(v);
    // No colour in play would leave nothing to fill or spawn with.
    if (fields.Next(v))
        game.colorsLeft = v >= 1 && v <= FLOATRIX_COLORS ? v : FLOATRIX_COLORS;
    if (fields.Next(v))
        game.missesLeft = v == 0 ? 0 : 1;
    for (int32_t k = 0; k < game.colorsLeft && k < FLOATRIX_COLORS; ++k)
        if (!fields.Next(game.slots[k]) || game.slots[k] < 0 || game.slots[k] > 5)
            return false;
    for (int32_t& slot : game.cells)
        if (!fields.Next(slot) || slot < -1 || slot >= game.colorsLeft)
            return false;
    for (auto& figure : game.figures)
        for (int32_t& colour : figure) {
            colour = 0;
            if (fields.Next(v))
                colour = v >= 0 && v <= 6 ? v : 0;
        }
    return true;
}

std::string FloatrixSavedGameText(const FloatrixSavedGame& game) {
    TFieldWriter fields;
    fields.Put(game.speedLevel);
    fields.Put(game.skill);
    fields.Put(game.score);
    fields.Put(game.bonusTotal);
    fields.Put(game.colorsLeft);
    fields.Put(game.missesLeft);
    fields.Put(game.slots, std::min(game.colorsLeft, FLOATRIX_COLORS));
    fields.Put(game.cells, FLOATRIX_BOARD_CELLS);
    for (const auto& figure : game.figures)
        fields.Put(figure, 3);
    return fields.Text();
}

void ReadKeyCodes(const std::string& text, int32_t (&codes)[4]) {
    TFieldReader fields(text);
    // A code that names no key keeps the one it has (the default, read at start), so that the
    // action never goes dead.
    for (int32_t& code : codes) {
        int32_t v = 0;
        if (fields.Next(v) && v >= 1 && v <= 255)
            code = v;
    }
}

std::string KeyCodesText(const int32_t (&codes)[4]) {
    TFieldWriter fields;
    fields.Put(codes, 4);
    return fields.Text();
}

std::string AGameFloatrix::SaveText() {
    FloatrixSavedGame game;
    game.TakeFrom(*this);
    for (int32_t k = 0; k < colorsLeft && k < FLOATRIX_COLORS; ++k)
        game.slots[k] = TemplateIndex(colorSlots[k]);
    for (int32_t cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell) {
        int32_t slot = -1;
        if (const AFloatrixBall* ball = cells[cell]) {
            for (int32_t k = 0; k < FLOATRIX_COLORS; ++k)
                if (colorSlots[k] != nullptr && TemplateIndex(colorSlots[k]) == ball->color) {
                    slot = k;
                    break;
                }
        }
        game.cells[cell] = slot;
    }
    // The file records a current figure, also between a lock and the next figure.
    if (currentFigure != nullptr && currentFigure->balls.empty() && endPhase == 0)
        SpawnNextFigure();
    // Always three fields per figure, -1 for a ball it lacks, so that no later field shifts
    // (a spawn may be blocked and leave no current figure).
    AFloatrixFigure* figures[2] = {currentFigure, nextFigure};
    for (int f = 0; f < 2; ++f) {
        int32_t* c = game.figures[f];
        c[0] = c[1] = c[2] = -1;
        if (figures[f] != nullptr && !figures[f]->balls.empty())
            figures[f]->GetColors(&c[0], &c[1], &c[2]);
    }
    return FloatrixSavedGameText(game);
}

void AGameFloatrix::SaveGame() {
    if (!gSaveGameOn)
        return;
    std::string text = SaveText();
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, SavedGamePath(gCurrentGame), text);
}

bool AGameFloatrix::LoadGame() {
    if (!gSaveGameOn)
        return false;
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, SavedGamePath(gCurrentGame), text);
    return LoadText(text);
}

bool AGameFloatrix::LoadText(const std::string& text) {
    if (text.empty())
        return false;
    // Everything is read and judged first: a rejected text leaves no value and no ball behind.
    FloatrixSavedGame game;
    game.TakeFrom(*this);
    if (!ReadFloatrixSavedGame(text, game))
        return false;

    game.GiveTo(*this);
    for (int32_t k = 0; k < colorsLeft; ++k)
        colorSlots[k] = static_cast<AFloatrixBall*>(gFloatrixBallTemplates[game.slots[k]]);
    bool anyBall = false;
    for (int32_t cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell) {
        if (game.cells[cell] < 0)
            continue;
        AFloatrixBall* ball = AFloatrixBall::CloneFor(colorSlots[game.cells[cell]], this);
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
    // Its first push's fill must not pass for the first fill of a new game, which skips the pass
    // that settles the pile and counts the figure's miss once more.
    firstFill = 0;
    fillQueue.clear();
    colorQueue.clear();
    figureDone = 0;
    const int32_t* c = game.figures[0];
    if (currentFigure == nullptr || !currentFigure->Create(this, 0, 0, false, c[0], c[1], c[2])) {
        Restart();
        return false;
    }
    if (skill == 2)
        currentFigure->StartRising();
    c = game.figures[1];
    Point preview = PreviewPoint();
    if (nextFigure != nullptr)
        nextFigure->Create(this, preview.x, preview.y, true, c[0], c[1], c[2]);
    if (!anyBall)
        Restart();
    return true;
}

void AGameFloatrix::SaveKeys() {
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, DataFilePath(kKeysFileName), KeyCodesText(keyCodes));
}

bool AGameFloatrix::LoadKeys() {
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, DataFilePath(kKeysFileName), text);
    if (text.empty())
        return false;
    ReadKeyCodes(text, keyCodes);
    return true;
}
