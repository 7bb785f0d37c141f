#include "assetgen/AssetTable.h"

#include "assetgen/BallArt.h"
#include "assetgen/ButtonArt.h"
#include "assetgen/ClipWriter.h"
#include "assetgen/DialogArt.h"
#include "assetgen/FrameArt.h"
#include "assetgen/GlyphArt.h"
#include "assetgen/IntroArt.h"
#include "assetgen/PanelArt.h"
#include "assetgen/SoundSynth.h"
#include "assetgen/WaveWriter.h"

namespace art {

namespace {

std::string N(int i) { return std::to_string(i); }

AssetFile ClipFile(std::string name, std::string path, std::string role, int frames, int w, int h,
                   bool exact, std::function<Clip()> make) {
    AssetFile f;
    f.name = std::move(name);
    f.path = std::move(path);
    f.role = std::move(role);
    f.frames = frames;
    f.width = w;
    f.height = h;
    f.exactSize = exact;
    f.makeClip = std::move(make);
    return f;
}

// A one-frame picture "clp\%d.clp".
AssetFile Numbered(int i, std::string role, int w, int h, bool exact, std::function<Clip()> make) {
    return ClipFile("clp\\" + N(i) + ".clp", "clp/" + N(i) + ".clp", std::move(role), 1, w, h, exact, std::move(make));
}

std::vector<AssetFile> Build() {
    std::vector<AssetFile> files;
    auto add = [&files](AssetFile f) { files.push_back(std::move(f)); };

    for (int i = 0; i < kBallColours; ++i)
        add(ClipFile("clp\\Balls\\ball" + N(i) + ".clp", "clp/Balls/ball" + N(i) + ".clp",
                     i < 6 ? "ball colour " + N(i) + ": frames 0 to 9 grow from a dot to the ball at rest"
                           : "indicator ball (pearl): the same ten frames",
                     kBallFrames, kBallSize, kBallSize, true, [i] { return MakeBallClip(i); }));

    add(ClipFile("clp\\Alphabet\\0.clp", "clp/Alphabet/0.clp", "ball letters: 0-9, A-Z (frames 10-35), '-', '?'",
                 38, kLetterWidth, kLetterHeight, true, MakeLetterClip));
    add(ClipFile("clp\\Alphabet\\1.clp", "clp/Alphabet/1.clp", "score digits 0-9 of the side panel", 10,
                 kDigitWidth, kDigitHeight, true, MakeScoreDigitClip));

    static const char* dialogPieces[8] = {"top-left corner", "top edge", "top-right corner", "right edge",
                                          "bottom-right corner", "bottom edge", "bottom-left corner", "left edge"};
    for (int i = 0; i < 8; ++i) {
        bool corner = i % 2 == 0, horizontal = i == 1 || i == 5;
        int w = corner ? kDialogCorner : horizontal ? kDialogEdgeLength : kDialogBand;
        int h = corner ? kDialogCorner : horizontal ? kDialogBand : kDialogEdgeLength;
        add(ClipFile("clp\\AllWnd\\" + N(i) + ".clp", "clp/AllWnd/" + N(i) + ".clp",
                     std::string("dialog frame: ") + dialogPieces[i], 1, w, h, true, [i] { return MakeDialogFrameClip(i); }));
    }

    add(ClipFile("clp\\MainWnd\\0.clp", "clp/MainWnd/0.clp", "side panel backdrop at (580, 0)", 1, kPanelWidth,
                 kPanelHeight, true, MakePanelClip));
    static const char* mainPieces[11] = {"", "field frame: top-left corner, with the outline down the first column",
                                         "field frame: top edge", "field frame: top-right corner",
                                         "Aimzap frame: right edge", "Aimzap frame: bottom-right junction",
                                         "Aimzap frame: bottom-row line", "Aimzap frame: bottom-left junction",
                                         "Aimzap frame: left edge", "Aimzap frame: bottom-left corner",
                                         "Aimzap frame: bottom edge"};
    for (int i = 1; i <= 10; ++i)
        add(ClipFile("clp\\MainWnd\\" + N(i) + ".clp", "clp/MainWnd/" + N(i) + ".clp", mainPieces[i], 1, 600, 600,
                     false, [i] { return MakeMainWndClip(i); }));
    static const char* floatrixPieces[5] = {"field frame: right edge", "rising-figures frame: bottom-right corner",
                                            "rising-figures frame: bottom edge", "rising-figures frame: bottom-left corner",
                                            "field frame: left edge"};
    for (int i = 0; i < 5; ++i)
        add(ClipFile("clp\\WndFloatrix\\" + N(i) + ".clp", "clp/WndFloatrix/" + N(i) + ".clp", floatrixPieces[i], 1,
                     600, 600, false, [i] { return MakeWndFloatrixClip(i); }));

    add(Numbered(0, "Aimzap picture on the panel (595, 435)", 190, 112, false, [] { return MakeSidePictureClip(0, 595, 435); }));
    add(Numbered(1, "options window title", 336, 60, false, [] { return MakeTitleClip("OPTIONS"); }));
    add(Numbered(2, "help window title", 600, 52, false, [] { return MakeTitleClip("HOW TO PLAY"); }));
    add(Numbered(3, "best-scores row marker", 316, 31, false, MakeScoreRowClip));
    add(Numbered(4, "ball slot behind indicator balls and speed marks", 36, 36, true, MakeBallSlotClip));
    add(Numbered(5, "result window picture: title and line labels", 316, 345, true, MakeResultPictureClip));
    add(Numbered(6, "options window labels", 300, 360, false, MakeOptionsLabelsClip));
    add(Numbered(7, "key-binding row background", 316, 75, false, MakeKeyRowClip));
    add(Numbered(8, "ring around an aim-and-shoot ball", 46, 46, true, MakeBallRingClip));
    add(Numbered(9, "best-scores window title", 336, 56, false, [] { return MakeTitleClip("BEST SCORES"); }));
    add(Numbered(10, "menu background with the family headings", 400, 550, true, MakeMenuBackdropClip));
    add(Numbered(11, "Column picture on the panel (613, 451)", 187, 99, false, [] { return MakeSidePictureClip(4, 613, 451); }));
    add(Numbered(12, "DEUCE picture on the panel (613, 451)", 187, 99, false, [] { return MakeSidePictureClip(5, 613, 451); }));
    add(Numbered(13, "TRIAD picture on the panel (613, 451)", 187, 99, false, [] { return MakeSidePictureClip(6, 613, 451); }));
    add(Numbered(14, "backdrop of the next figure (618, 363)", 64, 88, true, MakePreviewBackdropClip));
    add(Numbered(15, "key-binding window title, and the arrow keys at its foot", 336, 500, true, MakeKeysTitleClip));
    add(Numbered(16, "Squares board foot (0, 547)", 580, 53, true, [] { return MakeBoardFootClip(0); }));
    add(Numbered(17, "Hexagons board foot (16, 564)", 564, 36, true, [] { return MakeBoardFootClip(1); }));
    add(Numbered(18, "Bubbles board foot (0, 547)", 580, 53, true, [] { return MakeBoardFootClip(2); }));
    add(Numbered(19, "Squares picture on the panel (595, 435)", 190, 112, false, [] { return MakeSidePictureClip(1, 595, 435); }));
    add(Numbered(20, "Hexagons picture on the panel (595, 435)", 190, 112, false, [] { return MakeSidePictureClip(2, 595, 435); }));
    add(Numbered(21, "Bubbles picture on the panel (595, 435)", 190, 112, false, [] { return MakeSidePictureClip(3, 595, 435); }));

    static const char* controls[10] = {"option box, unchecked", "option box, checked", "skill choice, off",
                                       "skill choice, on", "help tab 1 (aim and shoot), off", "help tab 1, on",
                                       "help tab 2 (click to burst), off", "help tab 2, on",
                                       "help tab 3 (rising figures), off", "help tab 3, on"};
    for (int i = 0; i < 10; ++i)
        add(ClipFile("clp\\Controls\\" + N(i) + ".clp", "clp/Controls/" + N(i) + ".clp",
                     std::string(controls[i]) + ": normal, hover", 2, 200, 32, false, [i] { return MakeControlClip(i); }));
    add(ClipFile("Clp\\Controls\\edit.clp", "clp/Controls/edit.clp", "name field of the result window: normal, hover",
                 2, 250, 40, true, MakeEditClip));
    add(ClipFile("CLP\\def_cbox.clp", "clp/def_cbox.clp", "fallback check box: unchecked, checked", 6, 24, 24, true,
                 MakeDefaultCheckboxClip));

    static const char* buttons[kButtonCount] = {
        "quit", "help", "minimise", "more games", "new game", "menu", "options", "best scores",
        "confirm (OK, Yes)", "cancel (Cancel, No)", "plain (not shown)", "clear", "close", "submit",
        "plain (not shown)", "plain (not shown)", "keys", "zoom in", "zoom out", "default"};
    for (int i = 0; i < kButtonCount; ++i)
        add(ClipFile("clp\\Buttons\\" + N(i) + ".clp", "clp/Buttons/" + N(i) + ".clp",
                     std::string("button: ") + buttons[i] + "; normal, hover 1-3, pressed 4-5", kButtonFrames, 96, 72,
                     false, [i] { return MakeButtonClip(i); }));
    add(ClipFile("clp\\Buttons\\Vendlog.clp", "clp/Buttons/Vendlog.clp", "panel link: the program's wordmark",
                 2, 180, 44, true, [] { return MakeLinkClip(true); }));
    add(ClipFile("clp\\Buttons\\Vendlo1.clp", "clp/Buttons/Vendlo1.clp", "panel link: the program's orb mark",
                 1, 70, 70, true, [] { return MakeLinkClip(false); }));

    add(ClipFile("clp\\Int_pack.clp", "clp/Int_pack.clp", "intro background", 1, kIntroSize, kIntroSize, true,
                 MakeIntroBackgroundClip));
    add(ClipFile("clp\\intpfire.clp", "clp/intpfire.clp", "intro: sparks fading in at (136, 239)", kIntroFrames, 128,
                 28, true, MakeIntroFireClip));
    add(ClipFile("clp\\intptext.clp", "clp/intptext.clp", "intro: words appearing at (134, 276)", kIntroFrames, 132,
                 40, true, MakeIntroTextClip));

    static const char* sounds[kSoundEffectCount] = {
        "new balls arriving", "never played", "pile pushed down", "board cleared (fanfare)", "shot fired",
        "button pressed", "ball bursting", "never played", "ball sticking, figure locking",
        "wall bounce, letter landing"};
    for (int i = 0; i < kSoundEffectCount; ++i) {
        AssetFile f;
        f.name = "wav\\" + N(i) + ".wav";
        f.path = "wav/" + N(i) + ".wav";
        f.role = std::string("sound: ") + sounds[i];
        f.soundEffect = i;
        files.push_back(f);
    }
    return files;
}

}  // namespace

const std::vector<AssetFile>& AssetFiles() {
    static const std::vector<AssetFile> files = Build();
    return files;
}

std::vector<uint8_t> BuildFile(const AssetFile& file) {
    if (file.makeClip) return EncodeClip(file.makeClip());
    return EncodeWave(SynthesizeEffect(file.soundEffect));
}

}  // namespace art
