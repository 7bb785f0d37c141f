// The picture and sound files that the asset generator (assetgen/) writes and the program loads:
// their names as the program spells them, the numbers of the sound effects, and what each entry of
// the shared tables (shell/SharedTables.h) is for. The generator makes every file by these names
// and the program loads and uses them by the same names, so that the two cannot drift apart.
// It lives in engine/, the lowest layer that opens these files (the sound effects' waves), so that
// every layer above can include it; it holds only constants and includes nothing, so that the
// generator, a program of its own, includes it as well.
#pragma once

// Sound effects: one wave file each, "%d" being the number. Played by number (SoundEffects.h).
constexpr int kSoundEffectCount = 10;
constexpr const char* kSoundEffectFile = "wav\\%d.wav";
enum ASoundEffect : int {
    SOUND_NEW_BALLS = 0,      // new balls put on a board, the aim-and-shoot board down a row, a new figure
    SOUND_SPARE_1 = 1,        // never played
    SOUND_PILE_DOWN = 2,      // the rising-figures pile moved down a row
    SOUND_BOARD_CLEARED = 3,  // a board cleared: the fanfare
    SOUND_SHOT = 4,           // a shot fired in the aim-and-shoot game
    SOUND_BUTTON = 5,         // a command button pressed (with the effects on)
    SOUND_BURST = 6,          // a ball bursting, in every game
    SOUND_SPARE_7 = 7,        // never played
    SOUND_LANDING = 8,        // a shot ball sticking, a figure locking into the pile; the intro's words
    SOUND_BOUNCE = 9,         // a shot ball off a wall, a ball letter's first landing
};

// The shared tables, in the order they are loaded; entry i of a table comes from its file with
// "%d" replaced by i.

// gGlyphTemplates: the ball-letter sets.
constexpr int kGlyphSets = 2;
constexpr const char* kGlyphFile = "clp\\Alphabet\\%d.clp";
enum AGlyphSet : int {
    GLYPHS_LETTERS = 0,       // captions: 0-9, A-Z, '-', '?'
    GLYPHS_SCORE_DIGITS = 1,  // the side panel's score
};

// gWndFloatrixClips: the field frame's pieces that the aim-and-shoot frame does not have.
constexpr int kWndFloatrixClips = 5;
constexpr const char* kWndFloatrixFile = "clp\\WndFloatrix\\%d.clp";
enum AWndFloatrixClip : int {
    WNDFLOATRIX_RIGHT = 0,         // the field's right edge (also of the click-to-burst boards)
    WNDFLOATRIX_BOTTOM_RIGHT = 1,  // the rising-figures field's corners and foot
    WNDFLOATRIX_BOTTOM = 2,
    WNDFLOATRIX_BOTTOM_LEFT = 3,
    WNDFLOATRIX_LEFT = 4,          // the field's left edge (also of the click-to-burst boards)
};

// gAllWndClips: the frame around every dialog, clockwise from the top-left corner.
constexpr int kAllWndClips = 8;
constexpr const char* kAllWndFile = "clp\\AllWnd\\%d.clp";
enum AAllWndClip : int {
    ALLWND_TOP_LEFT = 0,
    ALLWND_TOP = 1,
    ALLWND_TOP_RIGHT = 2,
    ALLWND_RIGHT = 3,
    ALLWND_BOTTOM_RIGHT = 4,
    ALLWND_BOTTOM = 5,
    ALLWND_BOTTOM_LEFT = 6,
    ALLWND_LEFT = 7,
};

// gMainWndClips: the game windows' side panel and field frame.
constexpr int kMainWndClips = 11;
constexpr const char* kMainWndFile = "clp\\MainWnd\\%d.clp";
enum AMainWndClip : int {
    MAINWND_PANEL = 0,              // the side panel's backdrop at (580, 0)
    MAINWND_TOP_LEFT = 1,           // the field's top, in every game
    MAINWND_TOP = 2,
    MAINWND_TOP_RIGHT = 3,
    MAINWND_AIM_RIGHT = 4,          // the rest of the aim-and-shoot frame
    MAINWND_AIM_BOTTOM_RIGHT = 5,   // the junction of the right edge and the bottom-row line
    MAINWND_AIM_LINE = 6,           // the line above the bottom row
    MAINWND_AIM_LINE_LEFT = 7,      // the junction of the left edge and that line
    MAINWND_AIM_LEFT = 8,
    MAINWND_AIM_BOTTOM_LEFT = 9,
    MAINWND_AIM_BOTTOM = 10,
};

// gClpClips: single pictures of the dialogs, the menu and the game windows.
constexpr int kClpClips = 22;
constexpr const char* kClpFile = "clp\\%d.clp";
enum AClpClip : int {
    CLP_AIMZAP_PICTURE = 0,        // the game's picture on the panel at (595, 435)
    CLP_OPTIONS_TITLE = 1,
    CLP_HELP_TITLE = 2,
    CLP_SCORE_ROW = 3,             // behind each row of the best scores
    CLP_BALL_SLOT = 4,             // behind an indicator ball or a speed mark
    CLP_RESULT_PICTURE = 5,        // the result window's title and line labels
    CLP_OPTIONS_LABELS = 6,
    CLP_KEY_ROW = 7,               // behind each row of the key bindings
    CLP_BALL_RING = 8,             // around an aim-and-shoot ball: the cannon, the next ball, the shots
    CLP_SCORES_TITLE = 9,
    CLP_MENU_BACKDROP = 10,        // the menu with the family headings
    CLP_COLUMN_PICTURE = 11,       // the rising-figures games' pictures on the panel at (613, 451)
    CLP_DEUCE_PICTURE = 12,
    CLP_TRIAD_PICTURE = 13,
    CLP_NEXT_FIGURE_BACKDROP = 14, // behind the next figure at (618, 363)
    CLP_KEYS_TITLE = 15,           // the key-binding window's title, and the arrow keys at its foot
    CLP_SQUARES_FOOT = 16,         // the click-to-burst boards' feet
    CLP_HEXAGONS_FOOT = 17,
    CLP_BUBBLES_FOOT = 18,
    CLP_SQUARES_PICTURE = 19,      // the click-to-burst games' pictures on the panel at (595, 435)
    CLP_HEXAGONS_PICTURE = 20,
    CLP_BUBBLES_PICTURE = 21,
};

// gControlTemplates: the looks of the dialogs' check boxes, in pairs of off and on.
constexpr int kControlTemplates = 10;
constexpr const char* kControlFile = "clp\\Controls\\%d.clp";
enum AControlTemplate : int {
    CHECKBOX_OFF = 0,          // the options window's settings
    CHECKBOX_ON = 1,
    SKILL_CHOICE_OFF = 2,      // the options window's skill levels
    SKILL_CHOICE_ON = 3,
    HELP_TAB_AIM_OFF = 4,      // the help window's tabs: aim and shoot, click to burst, rising figures
    HELP_TAB_AIM_ON = 5,
    HELP_TAB_BURST_OFF = 6,
    HELP_TAB_BURST_ON = 7,
    HELP_TAB_FIGURES_OFF = 8,
    HELP_TAB_FIGURES_ON = 9,
};

// gButtonTemplates: the command buttons, each carrying its own word or icon.
constexpr int kButtonTemplates = 20;
constexpr const char* kButtonFile = "clp\\Buttons\\%d.clp";
enum AButtonTemplate : int {
    BUTTON_QUIT = 0,
    BUTTON_HELP = 1,
    BUTTON_MINIMIZE = 2,
    BUTTON_MORE_GAMES = 3,
    BUTTON_NEW_GAME = 4,
    BUTTON_MENU = 5,
    BUTTON_OPTIONS = 6,
    BUTTON_SCORES = 7,
    BUTTON_CONFIRM = 8,   // OK and Yes
    BUTTON_CANCEL = 9,    // Cancel and No
    BUTTON_PLAIN_10 = 10, // not shown
    BUTTON_CLEAR = 11,
    BUTTON_CLOSE = 12,
    BUTTON_SUBMIT = 13,
    BUTTON_PLAIN_14 = 14, // not shown
    BUTTON_PLAIN_15 = 15, // not shown
    BUTTON_KEYS = 16,
    BUTTON_ZOOM_IN = 17,
    BUTTON_ZOOM_OUT = 18,
    BUTTON_DEFAULT = 19,
};

// The ball tables (gBallTemplates and the families' own) and the burst particles
// (gKillBallTemplates), all loaded from the ball files; a ball's colour is its entry.
constexpr int kBallColors = 7;
constexpr int kKillBallColors = 6;   // the particles exist for the six game colours only
constexpr const char* kBallFile = "clp\\Balls\\ball%d.clp";
enum ABallColor : int {
    BALL_RED = 0,   // the six game colours
    BALL_YELLOW = 1,
    BALL_GREEN = 2,
    BALL_BLUE = 3,
    BALL_SKY = 4,
    BALL_PINK = 5,
    BALL_INDICATOR = 6,   // the pearl ball of the games' indicators
};

// Files outside the tables, each named by its one user.
constexpr const char* kLinkWordmarkFile = "clp\\Buttons\\Vendlog.clp";  // the panel's lower link
constexpr const char* kLinkOrbFile = "clp\\Buttons\\Vendlo1.clp";       // the panel's upper link
constexpr const char* kNameFieldFile = "Clp\\Controls\\edit.clp";       // the result window's name field
constexpr const char* kDefaultCheckboxFile = "CLP\\def_cbox.clp";       // named by each dialog check box
constexpr const char* kIntroBackgroundFile = "clp\\Int_pack.clp";
constexpr const char* kIntroSparksFile = "clp\\intpfire.clp";           // fades in over the background
constexpr const char* kIntroWordsFile = "clp\\intptext.clp";            // appears with SOUND_LANDING
