// Where the program keeps its data files and finds its clip files.
#pragma once
#include <string>

// A name shorter than two characters gives the empty path; a name holding "\\" or ':' is used as
// given; any other name is placed in the program's folder (one leading backslash dropped).
std::string DataFilePath(const char* name);
