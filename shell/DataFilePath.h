// Where the program keeps its data files.
#pragma once
#include <string>

// The program's rule for its own file names (plat::ProgramFilePath); a null name gives the empty path.
std::string DataFilePath(const char* name);
// The best scores, placed as any data file.
extern const char* const kScoresFileName;
// The rising-figures games' key bindings: opened by this bare name, in the current folder.
extern const char* const kKeysFileName;
// The saved game of a game (its AGameId): "save%d.dat" with the number, placed as any data file.
std::string SavedGamePath(int game);
