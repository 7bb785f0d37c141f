/*
 * Builds, once, the list of files to generate, and turns an entry of it into the bytes of its
 * file. An entry carries a name, a path, a description and a size, with either a function that
 * draws the clip or the number of a sound effect. Nothing is drawn while the list is built:
 * BuildFile runs the drawing function later, so these functions hold their own copies of what they
 * need. The sizes are written here by hand, so a painter that changes its picture's size needs its
 * entry changed too.
 */
#include "assetgen/AssetTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "assetgen/BallArt.h"
#include "assetgen/ButtonArt.h"
#include "assetgen/ClipWriter.h"
#include "assetgen/DialogArt.h"
#include "assetgen/FrameArt.h"
#include "assetgen/GameWords.h"
#include "assetgen/GlyphArt.h"
#include "assetgen/IntroArt.h"
#include "assetgen/PanelArt.h"
#include "assetgen/SoundSynth.h"
#include "assetgen/WaveWriter.h"

namespace art {

namespace {

std::string N(int i) { return std::to_string(i); }

// A table's file name with its index, formatted as the program formats it.
std::string Indexed(const char* format, int i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

// Where a file is written below the program's folder: its name with slashes. The program finds a
// folder whatever the case it spells it in ("Clp", "CLP"), so the first one is always clp/.
std::string PathOf(const std::string& name) {
    // The slashes are turned first, because the loop below stops at the first '/':
    // "Clp\Balls\ball0.clp" becomes "clp/Balls/ball0.clp", and the deeper folders and the file
    // name keep their case. A name without a folder would be lowered as a whole.
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    for (char& c : path) {
        if (c == '/') break;
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return path;
}

AssetFile ClipFile(std::string name, std::string role, int frames, int w, int h, bool exact,
                   std::function<Clip()> make) {
    AssetFile f;
    // The path is derived before the name is moved from; in the other order PathOf could get an
    // emptied string.
    f.path = PathOf(name);
    f.name = std::move(name);
    f.role = std::move(role);
    f.frames = frames;
    f.width = w;
    f.height = h;
    f.exactSize = exact;
    f.makeClip = std::move(make);
    return f;
}

// A one-frame picture of gClpClips.
AssetFile Numbered(AClpClip i, std::string role, int w, int h, bool exact, std::function<Clip()> make) {
    return ClipFile(Indexed(kClpFile, i), std::move(role), 1, w, h, exact, std::move(make));
}

// A game's picture on the panel: the rising-figures games place theirs lower and further right.
AssetFile SidePicture(AClpClip i, int game) {
    const bool figures = kGameNames[game].family == FAMILY_FLOATRIX;
    // One pair of coordinates feeds both the description and the painter, so the two agree. A
    // rising-figures picture may fill 187 by 99 pixels from (613, 451), which ends at (800, 550).
    const int x = figures ? 613 : 595, y = figures ? 451 : 435;
    return Numbered(i, GameName(game) + " picture on the panel (" + N(x) + ", " + N(y) + ")", figures ? 187 : 190,
                    figures ? 99 : 112, false, [game, x, y] { return MakeSidePictureClip(game, x, y); });
}

std::vector<AssetFile> Build() {
    std::vector<AssetFile> files;
    auto add = [&files](AssetFile f) { files.push_back(std::move(f)); };

    // The index is captured by value, here and in the loops below: the drawing function runs after
    // the loop variable has gone.
    for (int i = 0; i < kBallColors; ++i)
        add(ClipFile(Indexed(kBallFile, i),
                     i != BALL_INDICATOR ? "ball colour " + N(i) + ": frames 0 to 9 grow from a dot to the ball at rest"
                                         : "indicator ball (pearl): the same ten frames",
                     kBallFrames, kBallSize, kBallSize, true, [i] { return MakeBallClip(i); }));

    // 10 digits and 26 letters fill frames 0 to 35, so '-' is frame 36 and '?' is 37, which makes
    // 38.
    add(ClipFile(Indexed(kGlyphFile, GLYPHS_LETTERS), "ball letters: 0-9, A-Z (frames 10-35), '-', '?'", 38,
                 kLetterWidth, kLetterHeight, true, MakeLetterClip));
    add(ClipFile(Indexed(kGlyphFile, GLYPHS_SCORE_DIGITS), "score digits 0-9 of the side panel", 10, kDigitWidth,
                 kDigitHeight, true, MakeScoreDigitClip));

    // The pieces go clockwise from the top-left corner, so even numbers are corners and odd ones
    // edges; the size rule below depends on this order.
    static const char* dialogPieces[kAllWndClips] = {"top-left corner", "top edge", "top-right corner",
                                                     "right edge", "bottom-right corner", "bottom edge",
                                                     "bottom-left corner", "left edge"};
    for (int i = 0; i < kAllWndClips; ++i) {
        bool corner = i % 2 == 0, horizontal = i == ALLWND_TOP || i == ALLWND_BOTTOM;
        // A corner is square. A horizontal edge is long and one band high, a vertical one the
        // reverse: piece 3, the right edge, is kDialogBand wide and kDialogEdgeLength high.
        int w = corner ? kDialogCorner : horizontal ? kDialogEdgeLength : kDialogBand;
        int h = corner ? kDialogCorner : horizontal ? kDialogBand : kDialogEdgeLength;
        add(ClipFile(Indexed(kAllWndFile, i), std::string("dialog frame: ") + dialogPieces[i], 1, w, h, true,
                     [i] { return MakeDialogFrameClip(i); }));
    }

    add(ClipFile(Indexed(kMainWndFile, MAINWND_PANEL), "side panel backdrop at (580, 0)", 1, kPanelWidth,
                 kPanelHeight, true, MakePanelClip));
    // Indexed by the clip's number. The first place belongs to the panel, which is added above
    // with a size of its own, so the loop starts at the top-left corner.
    static const char* mainPieces[kMainWndClips] = {
        "", "field frame: top-left corner, with the outline down the first column", "field frame: top edge",
        "field frame: top-right corner", "Aimzap frame: right edge", "Aimzap frame: bottom-right junction",
        "Aimzap frame: bottom-row line", "Aimzap frame: bottom-left junction", "Aimzap frame: left edge",
        "Aimzap frame: bottom-left corner", "Aimzap frame: bottom edge"};
    for (int i = MAINWND_TOP_LEFT; i < kMainWndClips; ++i)
        add(ClipFile(Indexed(kMainWndFile, i), mainPieces[i], 1, 600, 600, false, [i] { return MakeMainWndClip(i); }));
    static const char* floatrixPieces[kWndFloatrixClips] = {
        "field frame: right edge", "rising-figures frame: bottom-right corner", "rising-figures frame: bottom edge",
        "rising-figures frame: bottom-left corner", "field frame: left edge"};
    for (int i = 0; i < kWndFloatrixClips; ++i)
        add(ClipFile(Indexed(kWndFloatrixFile, i), floatrixPieces[i], 1, 600, 600, false,
                     [i] { return MakeWndFloatrixClip(i); }));

    add(SidePicture(CLP_AIMZAP_PICTURE, GAME_AIMZAP));
    add(Numbered(CLP_OPTIONS_TITLE, "options window title", 336, 60, false, [] { return MakeTitleClip("OPTIONS"); }));
    add(Numbered(CLP_HELP_TITLE, "help window title", 600, 52, false, [] { return MakeTitleClip("HOW TO PLAY"); }));
    add(Numbered(CLP_SCORE_ROW, "best-scores row marker", 316, 31, false, MakeScoreRowClip));
    add(Numbered(CLP_BALL_SLOT, "ball slot behind indicator balls and speed marks", 36, 36, true, MakeBallSlotClip));
    add(Numbered(CLP_RESULT_PICTURE, "result window picture: title and line labels", 316, 345, true,
                 MakeResultPictureClip));
    add(Numbered(CLP_OPTIONS_LABELS, "options window labels", 300, 360, false, MakeOptionsLabelsClip));
    add(Numbered(CLP_KEY_ROW, "key-binding row background", 316, 75, false, MakeKeyRowClip));
    add(Numbered(CLP_BALL_RING, "ring around an aim-and-shoot ball", 46, 46, true, MakeBallRingClip));
    add(Numbered(CLP_SCORES_TITLE, "best-scores window title", 336, 56, false,
                 [] { return MakeTitleClip("BEST SCORES"); }));
    add(Numbered(CLP_MENU_BACKDROP, "menu background with the family headings", 400, 550, true, MakeMenuBackdropClip));
    add(SidePicture(CLP_COLUMN_PICTURE, GAME_COLUMN));
    add(SidePicture(CLP_DEUCE_PICTURE, GAME_DEUCE));
    add(SidePicture(CLP_TRIAD_PICTURE, GAME_TRIAD));
    add(Numbered(CLP_NEXT_FIGURE_BACKDROP, "backdrop of the next figure (618, 363)", 64, 88, true,
                 MakePreviewBackdropClip));
    add(Numbered(CLP_KEYS_TITLE, "key-binding window title, and the arrow keys at its foot", 336, 500, true,
                 MakeKeysTitleClip));
    // The three feet close the board at the same lines: 547 + 53 and 564 + 36 both end at row 600,
    // and 0 + 580 and 16 + 564 at column 580, where the side panel begins.
    add(Numbered(CLP_SQUARES_FOOT, GameName(GAME_SQUARES) + " board foot (0, 547)", 580, 53, true,
                 [] { return MakeBoardFootClip(GAME_SQUARES); }));
    add(Numbered(CLP_HEXAGONS_FOOT, GameName(GAME_HEXAGONS) + " board foot (16, 564)", 564, 36, true,
                 [] { return MakeBoardFootClip(GAME_HEXAGONS); }));
    add(Numbered(CLP_BUBBLES_FOOT, GameName(GAME_BUBBLES) + " board foot (0, 547)", 580, 53, true,
                 [] { return MakeBoardFootClip(GAME_BUBBLES); }));
    add(SidePicture(CLP_SQUARES_PICTURE, GAME_SQUARES));
    add(SidePicture(CLP_HEXAGONS_PICTURE, GAME_HEXAGONS));
    add(SidePicture(CLP_BUBBLES_PICTURE, GAME_BUBBLES));

    // Off and on alternate, and MakeControlClip takes an odd index for the on state, so an entry
    // moved by one place would describe the wrong picture.
    static const char* controls[kControlTemplates] = {
        "option box, unchecked", "option box, checked", "skill choice, off", "skill choice, on",
        "help tab 1 (aim and shoot), off", "help tab 1, on", "help tab 2 (click to burst), off", "help tab 2, on",
        "help tab 3 (rising figures), off", "help tab 3, on"};
    for (int i = 0; i < kControlTemplates; ++i)
        add(ClipFile(Indexed(kControlFile, i), std::string(controls[i]) + ": normal, hover", 2, 200, 32, false,
                     [i] { return MakeControlClip(i); }));
    add(ClipFile(kNameFieldFile, "name field of the result window: normal, hover", 2, 250, 40, true, MakeEditClip));
    add(ClipFile(kDefaultCheckboxFile, "fallback check box: unchecked, checked", 6, 24, 24, true,
                 MakeDefaultCheckboxClip));

    static const char* buttons[kButtonTemplates] = {
        "quit", "help", "minimise", "more games", "new game", "menu", "options", "best scores",
        "confirm (OK, Yes)", "cancel (Cancel, No)", "plain (not shown)", "clear", "close", "submit",
        "plain (not shown)", "plain (not shown)", "keys", "zoom in", "zoom out", "default"};
    // The largest pictures set the bound: MENU and OPTIONS are 96 wide, and CLOSE is 40 high with
    // 31 clear rows above it, 71 together.
    for (int i = 0; i < kButtonTemplates; ++i)
        add(ClipFile(Indexed(kButtonFile, i), std::string("button: ") + buttons[i] + "; normal, hover 1-3, pressed 4-5",
                     kButtonFrames, 96, 72, false, [i] { return MakeButtonClip(i); }));
    add(ClipFile(kLinkWordmarkFile, "panel link: the program's wordmark", 2, 180, 44, true,
                 [] { return MakeLinkClip(true); }));
    add(ClipFile(kLinkOrbFile, "panel link: the program's orb mark", 1, 70, 70, true,
                 [] { return MakeLinkClip(false); }));

    add(ClipFile(kIntroBackgroundFile, "intro background", 1, kIntroSize, kIntroSize, true, MakeIntroBackgroundClip));
    add(ClipFile(kIntroSparksFile, "intro: sparks fading in at (136, 239)", kIntroFrames, 128, 28, true,
                 MakeIntroFireClip));
    add(ClipFile(kIntroWordsFile, "intro: words appearing at (134, 276)", kIntroFrames, 132, 40, true,
                 MakeIntroTextClip));

    static const char* sounds[kSoundEffectCount] = {
        "new balls arriving", "never played", "pile pushed down", "board cleared (fanfare)", "shot fired",
        "button pressed", "ball bursting", "never played", "ball sticking, figure locking",
        "wall bounce, letter landing"};
    // makeClip stays empty, which is how BuildFile knows a sound. The effects described as never
    // played get their entry too.
    for (int i = 0; i < kSoundEffectCount; ++i) {
        AssetFile f;
        f.name = Indexed(kSoundEffectFile, i);
        f.path = PathOf(f.name);
        f.role = std::string("sound: ") + sounds[i];
        f.soundEffect = i;
        files.push_back(f);
    }
    return files;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so references to it and to
// its entries stay valid. A local static is initialised once even if two threads call at the same
// time.
const std::vector<AssetFile>& AssetFiles() {
    static const std::vector<AssetFile> files = Build();
    return files;
}

// Draws or synthesizes afresh at each call and keeps nothing. The presence of a drawing function
// decides the kind, so an entry without one must carry the number of an effect.
std::vector<uint8_t> BuildFile(const AssetFile& file) {
    if (file.makeClip) return EncodeClip(file.makeClip());
    return EncodeWave(SynthesizeEffect(file.soundEffect));
}

}  // namespace art
