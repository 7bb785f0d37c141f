// Raised when a clip file that the program cannot do without does not load.
#pragma once
#include <string>

class LoadFileError {
public:
    explicit LoadFileError(std::string path) : path(std::move(path)) {}
    // The path exactly as it was given to LoadClipOrThrow.
    std::string path;
};
