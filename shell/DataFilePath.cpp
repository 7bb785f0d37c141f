#include "shell/DataFilePath.h"

#include <cstring>
#include "platform/Files.h"

std::string DataFilePath(const char* name) {
    if (name == nullptr || std::strlen(name) < 2)
        return std::string();
    if (std::strstr(name, "\\\\") != nullptr || std::strchr(name, ':') != nullptr)
        return name;
    if (name[0] == '\\')
        ++name;
    // Only the name is spelled the program's way; the folder is a path of this system as it stands.
    return plat::ResolvePathIn(plat::ProgramFolder(), name);
}
