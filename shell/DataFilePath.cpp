#include "shell/DataFilePath.h"

#include "platform/Files.h"

const char* const kScoresFileName = "table.dat";
const char* const kKeysFileName = "keys.dat";

std::string DataFilePath(const char* name) {
    return name == nullptr ? std::string() : plat::ProgramFilePath(name);
}

std::string SavedGamePath(int game) {
    return DataFilePath(("save" + std::to_string(game) + ".dat").c_str());
}
