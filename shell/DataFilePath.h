// Where the program keeps its data files.
#pragma once
#include <string>

// The program's rule for its own file names (plat::ProgramFilePath); a null name gives the empty path.
std::string DataFilePath(const char* name);
