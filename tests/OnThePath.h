// Whether a program of the name is on the search path: the tests that drive real programs (Xvfb, a
// window manager, bash) skip without them.
#pragma once
#include <unistd.h>
#include <cstdlib>
#include <sstream>
#include <string>

inline bool OnThePath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}
