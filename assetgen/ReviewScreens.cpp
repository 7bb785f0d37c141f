/*
 * Builds still pictures of the game windows, menu, dialogs and intro from the clips and saves them
 * as PNG files. WriteReviewScreens first points gClips at the caller's clips, because the screen
 * builders look clips up while they run. Each builder fills a Screen with pictures and texts at
 * fixed positions. Render then sorts the pictures by depth, draws them, puts the texts on top and
 * returns the image to be written.
 */
#include "assetgen/ReviewScreens.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "assetgen/ContactSheet.h"
#include "assetgen/Colour.h"
#include "assetgen/GameWords.h"
#include "assetgen/PngWriter.h"
#include "engine/AssetNames.h"
#include "engine/Nearest.h"
#include "shell/MenuItems.h"

namespace art {

namespace {

const std::vector<SheetEntry>* gClips = nullptr;

// Returns the first entry with this name, or an empty clip. Render skips a clip without frames, so
// a name that is not found leaves a gap in the screen and raises no error.
const Clip& ClipNamed(const std::string& name) {
    for (const SheetEntry& e : *gClips)
        if (e.name == name) return e.clip;
    static const Clip empty;
    return empty;
}

// The pattern must contain %d: otherwise find returns npos and replace throws. The number goes in
// without padding.
std::string Num(const char* pattern, int i) {
    std::string s = pattern;
    return s.replace(s.find("%d"), 2, std::to_string(i));
}
std::string Clp(AClpClip i) { return Num(kClpFile, i); }
std::string MainWnd(AMainWndClip i) { return Num(kMainWndFile, i); }
std::string WndFloatrix(AWndFloatrixClip i) { return Num(kWndFloatrixFile, i); }
std::string Button(AButtonTemplate i) { return Num(kButtonFile, i); }
std::string Control(AControlTemplate i) { return Num(kControlFile, i); }

// A screen being put together: pictures placed with a depth, drawn back (larger z) to front.
class Screen {
public:
    Screen(int w, int h, int regionLeft = 0) : w_(w), h_(h), left_(regionLeft) {}
    int Width() const { return w_; }
    void Add(const std::string& clip, int x, int y, double z = 0, int frame = 0) {
        // Keeps a pointer into the clip list, so the list must not change or move before the
        // screen is rendered.
        items_.push_back({&ClipNamed(clip), frame, x, y, z, items_.size()});
    }
    void Ball(int colour, int x, int y, int frame = 9, double z = 0) { Add(Num(kBallFile, colour), x, y, z, frame); }
    // A caption in ball letters (x -1 centres it), as the program lays them out.
    void Caption(const std::string& text, int x, int y, double z = 0) {
        // Each letter cell is 25 px wide. "300" on a 336 px screen starts at (336 - 75) / 2 =
        // 130.5, cut to 130.
        if (x == -1) x = int((w_ - 25.0 * text.size()) * 0.5);
        for (size_t i = 0; i < text.size(); ++i) {
            char ch = char(std::toupper(static_cast<unsigned char>(text[i])));
            if (ch == ' ') continue;
            // Glyph frames 0 to 9 are the digits, 10 to 35 the letters A to Z, 36 the dash and 37
            // the question mark. Captions must keep to these characters and spaces.
            int frame = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : ch == '-' ? 36 : ch == '?' ? 37 : ch - 'A' + 10;
            Add(Num(kGlyphFile, GLYPHS_LETTERS), x + int(i) * 25 - (ch == '?' ? 15 : 0), y, z, frame);
        }
    }
    void Text(const std::string& text, int x, int y, double size = 16) { texts_.push_back({text, x, y, size}); }
    void DialogFrame() {
        // Clockwise from the top left, so even entries are corners and odd ones are sides. The i %
        // 2 below puts the sides at depth 1, behind the corners where they overlap.
        const int pos[kAllWndClips][2] = {{0, 0}, {19, 0}, {w_ - 20, 0}, {w_ - 10, 19}, {w_ - 20, h_ - 20}, {19, h_ - 10}, {0, h_ - 20}, {0, 19}};
        for (int i = 0; i < kAllWndClips; ++i) Add(Num(kAllWndFile, i), pos[i][0], pos[i][1], i % 2);
    }
    void CentredTitle(const std::string& clip, int y) {
        const Clip& c = ClipNamed(clip);
        Add(clip, (w_ - (c.images.empty() ? 0 : c.images[0].width)) / 2, y);
    }
    // The screen as a window of the client width shows it: 1:1, or zoomed the way the engine zooms,
    // every picture stretched to the pixels between its own scaled edges.
    RgbImage Render(int clientWidth) const {
        const double s = double(clientWidth) / w_;
        const uint8_t bg[3] = {204, 204, 255};
        RgbImage img(Nearest(w_ * s), Nearest(h_ * s), bg);
        std::vector<Item> order = items_;
        // stable_sort keeps pictures of equal depth in the order they were added, so a later one
        // covers an earlier one.
        std::stable_sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
        for (const Item& it : order) {
            if (it.frame >= int(it.clip->frames.size())) continue;
            const ClipFrame& f = it.clip->frames[it.frame];
            const Picture& p = it.clip->images[f.image];
            int x = it.x + int(f.x), y = it.y + int(f.y);
            if (s == 1.0) {
                BlitPicture(img, p, x, y, 0);
                continue;
            }
            // The size comes from the two converted edges and not from the scaled width, so
            // neighbours meet without a gap. At scale 0.8 a picture from 25 to 50 covers 20 to 40,
            // and one that starts at 50 starts at 40.
            int left = Nearest(x * s), top = Nearest(y * s);
            Picture zoomed = StretchPicture(p, Nearest((x + p.width) * s) - left, Nearest((y + p.height) * s) - top);
            // Stretching can mix the key into visible colours, so this copy is given a tolerance,
            // while the 1:1 copy above passes 0.
            BlitPicture(img, zoomed, left, top, kKeyTolerance);
        }
        for (const TextItem& t : texts_) DrawCaption(img, t.text, Nearest(t.x * s), Nearest(t.y * s), t.size * s);
        // What lies left of the window's region is not shown on screen.
        const uint8_t off[3] = {90, 90, 90};
        // This has to come last, since pictures and texts may reach into these columns.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < Nearest(left_ * s); ++x) std::copy(off, off + 3, img.At(x, y));
        return img;
    }

private:
    struct Item { const Clip* clip; int frame, x, y; double z; size_t order; };
    struct TextItem { std::string text; int x, y; double size; };
    int w_, h_, left_;
    std::vector<Item> items_;
    std::vector<TextItem> texts_;
};

// The caller adds the panel's backdrop first: in some screens it shares depth 0 with the buttons
// and would cover them if it were added later.
void Panel(Screen& s, int skillY, const std::string& score) {
    const struct { AButtonTemplate button; int x, y; } buttons[] = {
        {BUTTON_HELP, 685, 2}, {BUTTON_MINIMIZE, 720, 2}, {BUTTON_QUIT, 755, 2}, {BUTTON_NEW_GAME, 582, 23},
        {BUTTON_OPTIONS, 669, 42}, {BUTTON_SCORES, 715, 112}, {BUTTON_MORE_GAMES, 591, 191}, {BUTTON_MENU, 669, 176},
        {BUTTON_ZOOM_IN, 773, 45}, {BUTTON_ZOOM_OUT, 773, 243}};
    for (const auto& b : buttons) s.Add(Button(b.button), b.x, b.y, 0, b.button == BUTTON_OPTIONS ? 1 : 0);
    s.Add(kLinkWordmarkFile, 600, 550, 0);
    // Depth 5 puts this picture behind the panel, which has an opening at that spot.
    s.Add(kLinkOrbFile, 612, 107, 5);
    // Right-aligned in nine places of 22 px: the last digit sits at 579 + 8 * 22 = 755, and the
    // first digit of "870" at 711.
    for (size_t i = 0; i < score.size(); ++i)
        s.Add(Num(kGlyphFile, GLYPHS_SCORE_DIGITS), 579 + (8 - int(score.size() - 1 - i)) * 22, 286, -1, score[i] - '0');
    s.Caption("NOVICE", 620, skillY, -20);
}

Screen Aimzap() {
    Screen s(800, 600);
    s.Add(Clp(CLP_AIMZAP_PICTURE), 595, 435, -1);
    s.Add(Clp(CLP_BALL_RING), 271, 519, 1);
    s.Add(Clp(CLP_BALL_RING), 27, 520, 1);
    const int frame[kMainWndClips][2] = {{580, 0}, {0, 0}, {24, 0}, {562, 0}, {576, 24}, {564, 485}, {24, 495}, {0, 477}, {0, 24}, {0, 584}, {16, 596}};
    for (int i = 0; i < kMainWndClips; ++i) s.Add(Num(kMainWndFile, i), frame[i][0], frame[i][1], 0);
    for (int i = 0; i < 5; ++i) {
        if (i < 4) s.Add(Clp(CLP_BALL_RING), 63 + 36 * i, 520, 1);
        if (i < 3) s.Ball(BALL_INDICATOR, 70 + 36 * i, 527);
    }
    Panel(s, 365, "12340");
    // Odd rows shift right by half the 32 px column step, and the ninth row stops after ten balls.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 17; ++col)
            if (!(row == 8 && col > 9))
                s.Ball((col * 7 + row * 5 + col / 3) % 6, 13 + 32 * col + 16 * (row & 1), 13 + 32 * row);
    s.Ball(2, 278, 526);
    s.Ball(4, 34, 527);
    return s;
}

// game must be GAME_SQUARES, GAME_HEXAGONS or GAME_BUBBLES, since it picks the row of v; the rows
// follow the order of those values.
Screen Clumpet(int game) {
    static const struct { int left, x1, x2, z; AClpClip foot; int fx, fy; AClpClip side; } v[3] = {
        {16, 16, 23, 1, CLP_SQUARES_FOOT, 0, 547, CLP_SQUARES_PICTURE},
        {16, 16, 23, 0, CLP_HEXAGONS_FOOT, 16, 564, CLP_HEXAGONS_PICTURE},
        {0, 0, 24, 1, CLP_BUBBLES_FOOT, 0, 547, CLP_BUBBLES_PICTURE}};
    const auto& k = v[game - GAME_SQUARES];
    Screen s(800, 600, k.left);
    s.Add(Clp(k.side), 595, 435, -1);
    s.Add(MainWnd(MAINWND_PANEL), 580, 0, k.z);
    s.Add(MainWnd(MAINWND_TOP_LEFT), k.x1, 0, k.z);
    // One step deeper than the corners, so that the corner pictures cover the edge where they
    // overlap.
    s.Add(MainWnd(MAINWND_TOP), k.x2, 0, k.z + 1);
    s.Add(MainWnd(MAINWND_TOP_RIGHT), 562, 0, k.z);
    s.Add(WndFloatrix(WNDFLOATRIX_RIGHT), 576, 24, k.z + 1);
    s.Add(WndFloatrix(WNDFLOATRIX_LEFT), game == GAME_BUBBLES ? 1 : 17, 24, k.z + 1);
    s.Add(Clp(k.foot), k.fx, k.fy, 0);
    for (int i = 0; i < 4; ++i) {
        s.Add(Clp(CLP_BALL_SLOT), 688 + 25 * i, 388, -1);
        if (i < 3) s.Ball(BALL_INDICATOR, 690 + 25 * i, 390, 6, -2);
    }
    Panel(s, 327, "870");
    // The half-step shift of odd rows makes up for the smaller left margin: the last ball starts
    // at 13 + 512 + 16 = 541, the same x as 29 + 512.
    int left = game == GAME_BUBBLES ? 13 : 29;
    for (int row = 0; row < 17; ++row)
        for (int col = 0; col < 17; ++col) {
            int x = left + 32 * col + (game == GAME_BUBBLES && row % 2 ? 16 : 0);
            int y = 13 + 32 * row + (game == GAME_HEXAGONS && col % 2 ? 16 : 0);
            // A fixed formula gives the same board on each run. Squares uses colours 0 to 4, the
            // others 0 to 5: column 4, row 3 gives 35, so colour 0 or 5.
            int colour = (col * 3 + row * 7 + (col * row) % 5) % (game == GAME_SQUARES ? 5 : 6);
            bool hovered = row >= 3 && row <= 5 && col >= 4 && col <= 6;
            s.Ball(hovered ? 3 : colour, x, y, hovered ? 7 : 9);
        }
    return s;
}

Screen Floatrix(bool triad) {
    int d = triad ? 225 : 241;
    Screen s(800, 600, d - 1);
    s.Add(triad ? Clp(CLP_TRIAD_PICTURE) : Clp(CLP_COLUMN_PICTURE), 613, 451, -1);
    s.Add(Clp(CLP_NEXT_FIGURE_BACKDROP), 618, 363, -1);
    s.Add(MainWnd(MAINWND_PANEL), 580, 0, 0);
    s.Add(MainWnd(MAINWND_TOP_LEFT), d - 1, 0, 0);
    s.Add(MainWnd(MAINWND_TOP), d + 22, 0, 1);
    s.Add(MainWnd(MAINWND_TOP_RIGHT), 562, 0, 0);
    s.Add(WndFloatrix(WNDFLOATRIX_RIGHT), 576, 24, 1);
    s.Add(WndFloatrix(WNDFLOATRIX_BOTTOM_RIGHT), 557, 576, 0);
    s.Add(WndFloatrix(WNDFLOATRIX_BOTTOM), d + 24, 589, 1);
    s.Add(WndFloatrix(WNDFLOATRIX_BOTTOM_LEFT), d, 576, 0);
    s.Add(WndFloatrix(WNDFLOATRIX_LEFT), d, 24, 1);
    s.Add(Clp(CLP_BALL_SLOT), 688, 388, -1);
    s.Ball(BALL_INDICATOR, 690, 390, 6, -2);
    Panel(s, 327, "4200");
    if (triad) {
        s.Ball(0, 620, 378, 7, -2); s.Ball(3, 645, 378, 7, -2); s.Ball(4, 632, 403, 7, -2);
    } else {
        for (int i = 0; i < 3; ++i) s.Ball(i * 2, 633, 364 + 25 * i, 7, -2);
    }
    // The last ball of the widest row starts at the same x in both layouts: 239 + 288 + 16 = 543
    // and 255 + 288 = 543.
    int left = triad ? 239 : 255;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 10; ++col)
            if (!(row == 5 && col % 3 == 0))
                s.Ball((col * 5 + row * 3 + col / 2) % 6, left + 32 * col + (triad && row % 2 ? 16 : 0), 13 + 32 * row);
    // Three balls in column 4, at steps 14 to 16 of the same 32 px grid: y 461, 493 and 525.
    for (int i = 0; i < 3; ++i) s.Ball(i + 1, left + 128, 13 + 32 * 14 + 32 * i);
    return s;
}

Screen Menu() {
    Screen s(400, 550);
    s.Add(Clp(CLP_MENU_BACKDROP), 0, 0, 10);
    s.DialogFrame();
    // Labels and row positions come from the menu's own tables, so the picture follows changes
    // made there.
    for (int i = 0; i < kMenuItems; ++i) s.Caption(gMenuLabels[i], -1, gMenuItemRects[i].top);
    return s;
}

Screen Options() {
    Screen s(351, 530);
    s.CentredTitle(Clp(CLP_OPTIONS_TITLE), 15);
    s.Add(Clp(CLP_OPTIONS_LABELS), 39, 66, 1);
    s.Add(Button(BUTTON_CONFIRM), 40, 435);
    s.Add(Button(BUTTON_KEYS), 127, 435);
    s.Add(Button(BUTTON_CANCEL), 230, 435);
    const bool on[4] = {true, false, true, true};
    for (int k = 0; k < 4; ++k) s.Add(on[k] ? Control(CHECKBOX_ON) : Control(CHECKBOX_OFF), 70, 65 + 29 * k, 0, k == 2);
    for (int i = 0; i < 5; ++i) {
        s.Add(Clp(CLP_BALL_SLOT), 153 + 25 * i - 2, 218, 1);
        if (i < 2) s.Ball(BALL_RED, 153 + 25 * i, 220, 6);
    }
    // The third slot's ball, at 153 + 2 * 25 = 203, lies one step in front of the other two.
    s.Ball(BALL_RED, 153 + 50, 220, 6, -1);
    for (int i = 0; i < 3; ++i) s.Add(i == 1 ? Control(SKILL_CHOICE_ON) : Control(SKILL_CHOICE_OFF), 70, 308 + 40 * i);
    s.DialogFrame();
    return s;
}

Screen Help() {
    Screen s(600, 520);
    s.CentredTitle(Clp(CLP_HELP_TITLE), 12);
    s.Add(Button(BUTTON_CLOSE), 415, 404);
    s.Add(Button(BUTTON_MORE_GAMES), 336, 435);
    s.Add(Control(HELP_TAB_AIM_ON), 25, 65);
    s.Add(Control(HELP_TAB_BURST_OFF), 250, 65, 0, 1);
    s.Add(Control(HELP_TAB_FIGURES_OFF), 430, 65);
    s.Text("   The goal: clear the board and score high. Point the mouse where the next ball", 20, 100);
    s.Text("should go and click to shoot; three or more balls of one colour explode.", 20, 120);
    s.Text("   Game dynamics and sound quality can be adjusted in the Options window.", 20, 340);
    s.Text("V2.0", 570, 500, 12);
    s.DialogFrame();
    return s;
}

Screen Result() {
    Screen s(336, 510);
    s.Add(Clp(CLP_RESULT_PICTURE), 10, 10, 1);
    s.Caption("1200", -1, 115, -2);
    s.Caption("300", -1, 200, -2);
    s.Caption("1500", -1, 280, -2);
    // x 43 centres a 250 px field on the 336 px screen; the name starts 15 px inside it.
    s.Add(kNameFieldFile, (336 - 250) / 2, 358, 0, 1);
    s.Text("Novice", (336 - 250) / 2 + 15, 366, 20);
    s.Add(Button(BUTTON_CONFIRM), 60, 410);
    s.Add(Button(BUTTON_CANCEL), 210, 410);
    s.DialogFrame();
    return s;
}

Screen Scores() {
    Screen s(336, 540);
    s.CentredTitle(Clp(CLP_SCORES_TITLE), 10);
    s.Caption("NOVICE", -1, 68, 11);
    // Ten rows 31 px apart, from y 112 to 391; just the first gets a name and a score.
    for (int i = 0; i < 10; ++i) s.Add(Clp(CLP_SCORE_ROW), 10, 112 + 31 * i);
    s.Text("Novice", 22, 115, 22);
    s.Text("    1500", 200, 115, 22);
    s.Add(Button(BUTTON_SUBMIT), 24, 435);
    s.Add(Button(BUTTON_CLOSE), 125, 432);
    s.Add(Button(BUTTON_CLEAR), 233, 435);
    s.DialogFrame();
    return s;
}

Screen Keys() {
    Screen s(336, 540);
    s.CentredTitle(Clp(CLP_KEYS_TITLE), 15);
    const char* rows[4] = {"MOVE LEFT", "MOVE RIGHT", "ROTATE", "FAST MOVE"};
    const char* keys[4] = {"Left arrow", "Right arrow", "Down arrow", "Up arrow"};
    // Each key takes a 75 px band, with the caption 5 px and the key's name 35 px below the top of
    // the row picture. That picture lies at depth 1, so the caption is drawn over it.
    for (int i = 0; i < 4; ++i) {
        s.Add(Clp(CLP_KEY_ROW), 10, 70 + 75 * i, 1);
        s.Caption(rows[i], -1, 75 + 75 * i);
        s.Text(keys[i], 50, 105 + 75 * i, 24);
    }
    s.Add(Button(BUTTON_CONFIRM), 25, 390);
    s.Add(Button(BUTTON_CANCEL), 125, 390);
    s.Add(Button(BUTTON_DEFAULT), 225, 387, -1);
    s.DialogFrame();
    return s;
}

Screen Exit() {
    Screen s(340, 300);
    s.Caption("QUIT THE", -1, 70, 11);
    // Six cells start at (340 - 150) / 2 = 95; Caption moves the question mark 15 px left, from
    // 220 to 205.
    s.Caption("GAME ?", -1, 140, 11);
    s.Add(Button(BUTTON_CONFIRM), 30, 196);
    s.Add(Button(BUTTON_MORE_GAMES), 125, 196);
    s.Add(Button(BUTTON_CANCEL), 214, 196);
    s.DialogFrame();
    return s;
}

Screen Intro() {
    Screen s(400, 400);
    s.Add(kIntroBackgroundFile, 0, 0, 10);
    s.Add(kIntroSparksFile, 136, 239, 9);
    s.Add(kIntroWordsFile, 134, 276, 9);
    return s;
}

}  // namespace

// The folder must already exist, as opening a file does not create it. Returns false if one or
// more files could not be written.
bool WriteReviewScreens(const std::string& folder, const std::vector<SheetEntry>& clips) {
    gClips = &clips;
    // The game windows zoom (800, 640 and 512 wide); the intro, the menu and the dialogs do not.
    const struct { std::string name; Screen screen; bool zooms; } screens[] = {
        {GameWordLower(GAME_AIMZAP), Aimzap(), true},
        {GameWordLower(GAME_SQUARES), Clumpet(GAME_SQUARES), true},
        {GameWordLower(GAME_HEXAGONS), Clumpet(GAME_HEXAGONS), true},
        {GameWordLower(GAME_BUBBLES), Clumpet(GAME_BUBBLES), true},
        {GameWordLower(GAME_COLUMN), Floatrix(false), true},
        {GameWordLower(GAME_TRIAD), Floatrix(true), true},
        {"menu", Menu(), false}, {"options", Options(), false}, {"help", Help(), false}, {"result", Result(), false},
        {"scores", Scores(), false}, {"keys", Keys(), false}, {"exit", Exit(), false}, {"intro", Intro(), false}};
    bool ok = true;
    for (const auto& [name, screen, zooms] : screens) {
        const std::string base = folder + "/screen-" + name;
        // The write stands before "&& ok" so that it still runs after an earlier failure.
        ok = WritePng(base + ".png", screen.Render(screen.Width())) && ok;
        // The names end in 640x480 and 512x384, the same 4:3 shape as the 800 x 600 game windows.
        if (zooms)
            for (int width : {640, 512})
                ok = WritePng(base + "-" + std::to_string(width) + "x" + std::to_string(width * 3 / 4) + ".png",
                              screen.Render(width)) && ok;
    }
    return ok;
}

}  // namespace art
