// What every fuzz target checks with: a failed condition stops the run where it failed. And where
// the targets that write files write them.
#pragma once
#include <sys/stat.h>

#include <string>

namespace fuzz {

inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// In memory where the system has such a folder, so that the flush of every file written costs
// nothing and the runs stay many; the system's temporary folder otherwise.
inline std::string ScratchFolder() {
    struct stat status;
    return ::stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/shm" : "/tmp";
}

} // namespace fuzz
