#include "platform/Folders.h"
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>
#include "platform/Files.h"

// The build sets it from its install layout.
#ifndef ORBALON_ASSETS_FROM_PROGRAM
#define ORBALON_ASSETS_FROM_PROGRAM "../share/games/orbalon"
#endif

namespace plat {
namespace {

bool HoldsPictures(const std::string& folder) {
    struct stat status;
    return ::stat((folder + "clp").c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// What was found for one program folder. Tests set another one now and then
// (headless::SetProgramFolder); the answers follow it.
struct Found {
    std::string programFolder;
    bool installed = false;
    std::string assets;
    std::string data;   // empty until first asked for
};
std::mutex gFoundMutex;
Found gFound;

// Under gFoundMutex.
Found& FoundFor(const std::string& programFolder) {
    if (gFound.programFolder.empty() || gFound.programFolder != programFolder) {
        gFound = Found{};
        gFound.programFolder = programFolder;
        // Named without the "..", as messages show it.
        const std::string installed =
            std::filesystem::path(programFolder + InstalledAssetsFromProgram()).lexically_normal().string();
        gFound.installed = !HoldsPictures(programFolder) && HoldsPictures(installed);
        gFound.assets = gFound.installed ? installed : programFolder;
    }
    return gFound;
}

// The variable's value where it is an absolute path; the base directory rules ignore any other.
std::string AbsolutePathVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = AbsolutePathVariable("HOME");
    if (!home.empty())
        return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        home = found->pw_dir;
    return home;
}

// Makes every folder of the path that is missing, with mode 0700 as the base directory rules ask:
// 0, or why one could not be made.
int MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

// Why the folder may not hold the player's files; empty when it may. A link could lead the writes
// anywhere, and another user's folder is theirs to change under the player.
std::string Refusal(const std::string& folder) {
    struct stat status;
    if (::lstat(folder.c_str(), &status) != 0)
        return std::strerror(errno);
    if (S_ISLNK(status.st_mode))
        return "it is a link";
    if (!S_ISDIR(status.st_mode))
        return "it is not a folder";
    if (status.st_uid != ::geteuid())
        return "it belongs to another user";
    return std::string();
}

// A new folder of this user's own for this run, in place of the data folder that cannot be used.
std::string StandIn(const std::string& folder, const std::string& why) {
    std::string temporary = AbsolutePathVariable("TMPDIR");
    if (temporary.empty())
        temporary = "/tmp";
    std::string made = temporary + "/orbalon-XXXXXX";
    const std::string refused = folder.empty() ? "There is no data folder" : "The data folder " + folder;
    if (::mkdtemp(made.data()) != nullptr) {
        std::fprintf(stderr,
                     "Orbalon: %s cannot be used (%s): this run keeps its settings, best scores and saved "
                     "games in %s\n",
                     refused.c_str(), why.c_str(), made.c_str());
        return made + "/";
    }
    std::fprintf(stderr,
                 "Orbalon: %s cannot be used (%s), nor can a folder be made in %s (%s): this run keeps no "
                 "settings, best scores or saved games\n",
                 refused.c_str(), why.c_str(), temporary.c_str(), std::strerror(errno));
    // Nothing can be made below a device: every write there fails, and none lands elsewhere.
    return "/dev/null/";
}

} // namespace

std::string InstalledAssetsFromProgram() {
    const std::string relative = ORBALON_ASSETS_FROM_PROGRAM;
    return relative.empty() || relative.back() == '/' ? relative : relative + "/";
}

bool RunsInstalled() {
    const std::string program = ProgramFolder();
    std::lock_guard<std::mutex> hold(gFoundMutex);
    return FoundFor(program).installed;
}

std::string AssetFolder() {
    const std::string program = ProgramFolder();
    std::lock_guard<std::mutex> hold(gFoundMutex);
    return FoundFor(program).assets;
}

std::string DataFolder() {
    const std::string program = ProgramFolder();
    std::lock_guard<std::mutex> hold(gFoundMutex);
    Found& found = FoundFor(program);
    if (!found.installed)
        return program;
    if (found.data.empty())
        found.data = PlayerDataFolder();
    return found.data;
}

std::string DataFolderPath(const std::string& name) {
    return PlaceInFolder(DataFolder(), name);
}

std::string PlayerDataFolder() {
    std::string base = AbsolutePathVariable("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (!home.empty())
            base = home + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string folder, why;
    if (base.empty()) {
        why = "no home folder is known";
    } else {
        folder = (base == "/" ? "" : base) + "/orbalon";
        const int error = MakeFolders(folder);
        why = error != 0 ? std::string("it could not be made: ") + std::strerror(error) : Refusal(folder);
    }
    return why.empty() ? folder + "/" : StandIn(folder, why);
}

} // namespace plat
