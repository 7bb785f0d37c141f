/*
 * Maps the program's bare file names to paths in its data folder; SavedGamePath(3) asks
 * DataFilePath for "save3.dat".
 */
#include "shell/DataFilePath.h"

#include "platform/Folders.h"

const char* const kScoresFileName = "table.dat";
const char* const kKeysFileName = "keys.dat";

std::string DataFilePath(const char* name) {
    return name == nullptr ? std::string() : plat::DataFolderPath(name);
}

std::string SavedGamePath(int game) {
    return DataFilePath(("save" + std::to_string(game) + ".dat").c_str());
}
