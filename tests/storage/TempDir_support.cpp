/*
 * Ties a folder on disk to an object's lifetime, named after the running test and process, and
 * reads or writes whole files as byte vectors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TempDir.h"

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("orbalon-") + (test ? test->name() : "test") + "-" + std::to_string(getpid());
    // Parameterized test names hold slashes, which would nest folders: "Reads/0" becomes
    // "Reads_0".
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    root = parent / name;
    // Process ids get reused, so a killed run may have left files under this name.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::Path(const std::string& name) const {
    return (root / name).string();
}

std::filesystem::path MemoryFolder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    // Read in one piece: files near the size limit of data files are read too.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // A file that can't be opened gives the same result as an empty one.
    if (!in)
        return {};
    // Opened at its end, the stream's position is the file's size.
    std::vector<uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

void PutFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
