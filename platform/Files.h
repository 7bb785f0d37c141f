// File names as the program spells them (Windows style) and the program's folder.
#pragma once
#include <string>

namespace plat {

// Full path of the program file, from /proc/self/exe.
std::string ProgramFile();
// Its folder, with a trailing '/'.
std::string ProgramFolder();
// The program's rule for the names of its own files: a name shorter than two characters gives the
// empty path; a name holding a colon or two consecutive backslashes is used as given; any other
// name is placed in the program's folder (one leading backslash dropped).
std::string ProgramFilePath(const std::string& name);

// Turns a Windows-style name ("clp\Balls\ball0.clp", relative to the current directory unless it
// starts with '/') into a path to open: backslashes separate components, and each existing
// component is matched exactly first, then case-insensitively. Components that do not exist are
// kept as spelled (new files are created so). Names holding a colon or two consecutive backslashes
// are returned unchanged.
std::string ResolvePath(const std::string& name);
// The same matching for a name below folder, a path of this system taken as it stands: a colon or
// a backslash in the folder is part of a folder name there, not a drive or a separator.
std::string ResolvePathIn(const std::string& folder, const std::string& name);

} // namespace plat
