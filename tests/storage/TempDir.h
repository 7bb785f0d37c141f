// A fresh folder per test for the data files it writes, removed afterwards.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TempDir {
public:
    // Below the system's folder for temporary files, or below parent.
    TempDir();
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    std::string Path(const std::string& name) const;

private:
    std::filesystem::path root;
};

// A folder held in memory, where flushing a file to the disk costs nothing: /dev/shm, or the
// system's folder for temporary files where there is none.
std::filesystem::path MemoryFolder();

std::vector<uint8_t> FileBytes(const std::string& path);
void PutFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
