#include "platform/Files.h"
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of the folder whose name equals the component ignoring case, or the component as
// spelled when the folder holds it exactly or holds no such entry.
std::string MatchComponent(const std::string& folder, const std::string& component) {
    if (Exists(folder + "/" + component))
        return component;
    std::string found = component;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(d)) {
            if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
                found = entry->d_name;
                break;
            }
        }
        ::closedir(d);
    }
    return found;
}

} // namespace

std::string ProgramFile() {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() {
    const std::string file = ProgramFile();
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

std::string ProgramFilePath(const std::string& name) {
    if (name.size() < 2)
        return std::string();
    if (name.find(':') != std::string::npos || name.find("\\\\") != std::string::npos)
        return name;
    // Only the name is spelled the program's way; the folder is a path of this system as it stands.
    return ResolvePathIn(ProgramFolder(), name[0] == '\\' ? name.substr(1) : name);
}

std::string ResolvePath(const std::string& name) {
    if (name.find(':') != std::string::npos || name.find("\\\\") != std::string::npos)
        return name;
    return ResolvePathIn(!name.empty() && name[0] == '/' ? "/" : "", name);
}

std::string ResolvePathIn(const std::string& folder, const std::string& name) {
    std::string resolved = folder;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        const std::string match = component == "." || component == ".."
                                      ? component
                                      : MatchComponent(resolved.empty() ? "." : resolved, component);
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        resolved += match;
    }
    return resolved;
}

} // namespace plat
