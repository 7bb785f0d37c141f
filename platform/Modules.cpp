#include "platform/internal/Modules.h"
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <string>
#include <vector>

namespace plat {
namespace {

std::mutex gMutex;
unsigned long long gLoadsKept = 0;   // the loader's count of loads at the last call

int TakeLoadCount(dl_phdr_info* info, size_t, void* count) {
    *static_cast<unsigned long long*>(count) = info->dlpi_adds;
    return 1;
}

int TakeName(dl_phdr_info* info, size_t, void* names) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
    return 0;
}

} // namespace

void KeepLoadedModules() {
    std::lock_guard<std::mutex> hold(gMutex);
    unsigned long long loads = 0;
    ::dl_iterate_phdr(TakeLoadCount, &loads);
    if (loads == gLoadsKept)
        return;
    gLoadsKept = loads;
    // The names first: the loader is not entered again from inside its own walk.
    std::vector<std::string> names;
    ::dl_iterate_phdr(TakeName, &names);
    for (const std::string& name : names) {
        // Only what is loaded already; the mark stays with the object, the reference goes back.
        if (void* handle = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
            ::dlclose(handle);
    }
}

} // namespace plat
