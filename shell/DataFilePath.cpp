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
    // The folder ends with its separator, so the name joins it directly; resolving turns the
    // program's backslash names into a path that opens here.
    return plat::ResolvePath(plat::ProgramFolder() + name);
}
