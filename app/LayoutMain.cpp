// Writes what the driving scripts (scripts/lib/xdrive.sh and the scripts that source it) need to
// know of the program's windows, as a file of shell assignments: the games from engine/GameNames.h
// and the game table, the menu's items, and the sizes of the windows and the points of the
// buttons that the scripts click, read from the windows themselves as the program builds them
// (headless, with the generated pictures beside this program). The build runs it after the
// pictures are made, so that no script keeps a copy of a size, a point or a name.
// Usage: orbalon-layout FILE
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OButton.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "games/GameCatalogue.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "shell/AGameWindow.h"
#include "shell/GameTable.h"
#include "shell/LoadFileError.h"
#include "shell/MenuItems.h"
#include "shell/OWndExit.h"
#include "shell/OWndIntro.h"
#include "shell/OWndMenu.h"
#include "shell/OWndOptions.h"
#include "shell/OWndResult.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

std::string Size(double width, double height) {
    return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
}

std::string Size(const OWindow* window) {
    return Size(window->logicalWidth, window->logicalHeight);
}

// The middle of a sprite or control, in its window's coordinates: where a click surely lands.
std::string Middle(const OGraph* graph) {
    return std::to_string(static_cast<int>(graph->x + graph->width / 2)) + " " +
           std::to_string(static_cast<int>(graph->y + graph->height / 2));
}

// A game's name as a shell variable: capitals, anything but a letter or a digit as '_'.
std::string Variable(const char* name) {
    std::string variable;
    for (const char* c = name; *c != '\0'; ++c)
        variable += std::isalnum(static_cast<unsigned char>(*c)) ? static_cast<char>(std::toupper(*c)) : '_';
    return variable;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The newest window of the class, which its opener has just opened; null, saying so, when none.
template <class W>
W* Opened(const char* what) {
    for (auto it = gAllWindows.rbegin(); it != gAllWindows.rend(); ++it)
        if (auto* window = dynamic_cast<W*>(*it))
            return window;
    std::fprintf(stderr, "orbalon-layout: the %s did not open\n", what);
    return nullptr;
}

// Destroys the windows over the game, latest first.
void CloseDialogs() {
    std::vector<OWindow*> windows = gAllWindows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindowAlive(*it) && (*it)->owner != nullptr)
            (*it)->Destroy();
}

// While one lives, standard error goes to /dev/null.
class ErrorsAside {
public:
    ErrorsAside() {
        std::fflush(stderr);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0 && saved_ >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~ErrorsAside() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    ErrorsAside(const ErrorsAside&) = delete;
    ErrorsAside& operator=(const ErrorsAside&) = delete;

private:
    const int saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
};

int Left(const OWindow* window) {
    plat::Rect rect;
    plat::GetWindowRect(window->hwnd, rect);
    return rect.left;
}

bool Write(const std::string& path) {
    std::string text =
        "# Written by the build (orbalon-layout) from the program's tables and windows, for the\n"
        "# scripts that drive the program (scripts/lib/xdrive.sh). Sizes are WxH of what a window's\n"
        "# region shows; points are \"x y\" in a window's own coordinates.\n";
    auto line = [&](const std::string& name, const std::string& value) { text += name + "=" + value + "\n"; };

    // The games in the order of the menu (the game id is the index): name, family (how a script
    // plays it), the size of the part that the window's region shows, the region's left edge in
    // the game's own coordinates, and the y of the game's item in the menu.
    std::string names, families, sizes, lefts, menuYs;
    for (int game = 0; game < kGameCount; ++game) {
        const AScreenLayout& screen = FindGame(game)->screen;
        const char* space = game == 0 ? "" : " ";
        names += space + Quoted(kGameNames[game].name);
        families += space + std::string(kFamilyFolders[kGameNames[game].family]);
        sizes += space + Size(screen.width - screen.visibleLeft, screen.height);
        lefts += space + std::to_string(screen.visibleLeft);
        menuYs += space + std::to_string(MenuItemMiddleY(game));
    }
    line("GAME_NAMES", "(" + names + ")");
    line("GAME_FAMILY", "(" + families + ")");
    line("GAME_SIZES", "(" + sizes + ")");
    line("GAME_LEFTS", "(" + lefts + ")");
    line("GAME_MENU_Y", "(" + menuYs + ")");
    for (int game = 0; game < kGameCount; ++game) {
        const AScreenLayout& screen = FindGame(game)->screen;
        line(Variable(kGameNames[game].name), std::to_string(game));
        line(Variable(kGameNames[game].name) + "_SIZE", Size(screen.width - screen.visibleLeft, screen.height));
    }

    line("INTRO_SIZE", Size(OWndIntro::kWidth, OWndIntro::kHeight));

    // One game with its dialogs open as its panel opens them; the panel is the same in every game.
    gCurrentGame = GAME_AIMZAP;
    const AGameEntry* entry = FindGame(GAME_AIMZAP);
    // As the screen loop builds a game screen.
    gWindowTemplate.backColor = 0xFFCCCC;
    gWindowTemplate.styleFlags = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;
    gWindowTemplate.clientWidth = entry->screen.width;
    gWindowTemplate.clientHeight = entry->screen.height;
    AGameWindow* game = entry->construct();
    game->quitOnDestroy = 0;
    game->deleteOnDestroy = 1;
    if (game->createFailed != 0 || !entry->start(game)) {
        std::fprintf(stderr, "orbalon-layout: the game window could not be started\n");
        return false;
    }
    line("PANEL_MENU", "\"" + Middle(game->hud[HUD_MENU]) + "\"");
    line("PANEL_OPTIONS", "\"" + Middle(game->hud[HUD_OPTIONS]) + "\"");
    line("PANEL_QUIT", "\"" + Middle(game->hud[HUD_QUIT]) + "\"");
    // Just below the top edge of MORE GAMES, above what may come over the button's middle (the
    // notice box of a page that cannot be opened).
    const OGraph* moreGames = game->hud[HUD_MORE_GAMES];
    line("PANEL_MORE_GAMES_TOP", "\"" + std::to_string(static_cast<int>(moreGames->x + moreGames->width / 2)) + " " +
                                     std::to_string(static_cast<int>(moreGames->y) + 6) + "\"");

    // The menu over the result of a game with points, as after a game's end.
    game->score = 1;
    game->OpenResultWindow();
    auto* result = Opened<OWndResult>("result window");
    if (result == nullptr)
        return false;
    game->OpenMenuWindow();
    auto* menu = Opened<OWndMenu>("menu");
    if (menu == nullptr)
        return false;
    line("MENU_SIZE", Size(menu));
    line("RESULT_SIZE", Size(result));
    line("RESULT_OK", "\"" + Middle(result->okButton) + "\"");
    int itemsLeft = 0, itemsRight = static_cast<int>(menu->logicalWidth);
    for (const AMenuItemRect& r : gMenuItemRects) {
        itemsLeft = std::max(itemsLeft, static_cast<int>(r.left));
        itemsRight = std::min(itemsRight, static_cast<int>(r.right));
    }
    line("MENU_ITEM_X", std::to_string((itemsLeft + itemsRight) / 2));
    // The strip of the menu that a result window over it leaves visible.
    const int resultRight = Left(result) + static_cast<int>(result->logicalWidth) - Left(menu);
    line("MENU_ITEM_X_BESIDE_RESULT", std::to_string((std::max(resultRight, itemsLeft) + itemsRight) / 2));
    CloseDialogs();

    game->OpenOptionsWindow();
    auto* options = Opened<OWndOptions>("options window");
    if (options == nullptr)
        return false;
    line("OPTIONS_SIZE", Size(options));
    line("OPTIONS_OK", "\"" + Middle(options->okButton) + "\"");
    // The fastest of the speed marks, in the middle of the part of the row that chooses it.
    const int fastestX = OWndOptions::kSpeedLeft + OWndOptions::kSpeedStep * (OWndOptions::kSpeedLevels - 1);
    line("OPTIONS_FASTEST", "\"" + std::to_string(fastestX + OWndOptions::kSpeedStep / 2) + " " +
                                std::to_string(OWndOptions::kSpeedTop + OWndOptions::kSpeedStep / 2) + "\"");
    CloseDialogs();

    game->OpenExitWindow("QUIT THE", "GAME ?");
    auto* question = Opened<OWndExit>("quit question");
    if (question == nullptr)
        return false;
    line("QUESTION_SIZE", Size(question));
    line("QUESTION_CANCEL", "\"" + Middle(question->noButton) + "\"");
    line("QUESTION_MORE_GAMES", "\"" + Middle(question->moreGamesButton) + "\"");
    CloseDialogs();

    // The box that MORE GAMES brings where no browser can be started. Its height follows the
    // fonts, which are not the desktop's here: the scripts know it by its width and find its OK
    // from its bottom edge. The line the program writes for the player stays out of the build's.
    plat::headless::SetWebOpener(plat::headless::WebOpener::CannotStart);
    {
        const ErrorsAside quiet;
        game->OpenMoreGamesPage();
    }
    plat::headless::NoticeBoxShape notice;
    if (!plat::headless::NoticeBoxOf(game->hwnd, notice)) {
        std::fprintf(stderr, "orbalon-layout: the notice box did not open\n");
        return false;
    }
    line("NOTICE_WIDTH", std::to_string(notice.width));
    line("NOTICE_OK_X", std::to_string(notice.okX));
    line("NOTICE_OK_FROM_BOTTOM", std::to_string(notice.height - notice.okY));

    // Whole or not at all: a script never sources half a file.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "orbalon-layout: %s could not be written\n", part.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) {
        std::fprintf(stderr, "orbalon-layout: %s: %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbalon-layout FILE\n");
        return 2;
    }
    if (!plat::Init(plat::Backend::Headless)) {
        std::fprintf(stderr, "orbalon-layout: the platform layer did not start\n");
        return 1;
    }
    EngineUseManualTicks(true);
    // The windows read the pictures beside this program, from a folder of their own, so that
    // nothing they might write lands beside the program.
    const std::filesystem::path pictures = plat::ProgramFolder() + "clp";
    std::string folder = (std::filesystem::temp_directory_path() / "orbalon-layout-XXXXXX").string();
    if (::mkdtemp(&folder[0]) == nullptr ||
        ::symlink(pictures.c_str(), (folder + "/clp").c_str()) != 0) {
        std::fprintf(stderr, "orbalon-layout: no folder of its own could be made\n");
        return 1;
    }
    plat::headless::SetProgramFolder(folder);
    gSaveGameOn = 0;
    gEffectsOn = 0;
    FillGameTable();
    bool written = false;
    {
        EngineLockGuard lock;
        try {
            LoadSharedTables();
            written = Write(argv[1]);
        } catch (const LoadFileError& error) {
            std::fprintf(stderr, "orbalon-layout: %s beside the program did not load\n", error.path.c_str());
        }
        for (OWindow* window : std::vector<OWindow*>(gAllWindows))
            if (IsWindowAlive(window))
                window->Destroy();
        ReleaseSharedTables();
    }
    plat::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return written ? 0 : 1;
}
