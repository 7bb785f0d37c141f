// What a file holds, or what comes through a descriptor (a pipe, a child's output) until its writers
// close it: every byte, read whole.
#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The file's bytes; "" when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the descriptor to its end (or its first error) and leaves it open.
inline std::string ReadAll(int fd) {
    std::string text;
    char piece[4096];
    ssize_t got;
    while ((got = ::read(fd, piece, sizeof piece)) > 0)
        text.append(piece, static_cast<size_t>(got));
    return text;
}
