// Where the program keeps its data files.
#pragma once
#include <string>

// The program's rule for its own file names (plat::DataFolderPath), in the folder of the player's
// files: beside the program in its build folder, the player's data folder when it runs installed.
// A null name gives the empty path.
std::string DataFilePath(const char* name);
// The best scores, placed as any data file.
extern const char* const kScoresFileName;
// The rising-figures games' key bindings, placed as any data file.
extern const char* const kKeysFileName;
// The saved game of a game (its AGameId): "save%d.dat" with the number, placed as any data file.
std::string SavedGamePath(int game);
