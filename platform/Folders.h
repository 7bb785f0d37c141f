// Where the program finds its pictures and sounds and where it keeps the player's files. Run from
// the folder it was built in (its pictures beside it, in clp/), it keeps everything there; installed,
// it reads its pictures and sounds from the install's share folder and keeps the player's files in
// the player's data folder. The current folder plays no part.
#pragma once
#include <string>

namespace plat {

// Whether the program runs installed: its folder holds no clp/, and the install's place for the
// pictures (InstalledAssetsFromProgram, below the program's folder) does. Any other folder, one
// holding neither among them, is a build folder.
bool RunsInstalled();
// The install's place for the pictures and sounds, relative to the folder of the installed program
// ("../share/games/orbalon/" in the default layout), with a trailing '/'.
std::string InstalledAssetsFromProgram();

// The folder of the program's pictures and sounds (clp\, wav\), with a trailing '/': the program's
// folder, or the install's place for them.
std::string AssetFolder();
// The folder of the player's files (settings, scores and their lock, saved games, key bindings),
// with a trailing '/': the program's folder, or installed the player's data folder, found and made
// when first asked for (PlayerDataFolder) and kept for the run.
std::string DataFolder();
// A data file's name placed by the program's rule (PlaceInFolder) in DataFolder.
std::string DataFolderPath(const std::string& name);

// The player's data folder as an installed program finds it, with a trailing '/':
// $XDG_DATA_HOME/orbalon, or $HOME/.local/share/orbalon where that is unset or not an absolute path
// (the home from the user database where HOME is unset or relative too). Folders missing on the
// way are made with mode 0700. One that is there but is no folder of this user (a link, a file,
// another user's folder) is refused, as is one that cannot be made: the files then go to a new
// folder of this user's own in the temporary folder, for this run, and standard error says so and
// where. Each call looks again; DataFolder keeps its first answer.
std::string PlayerDataFolder();

} // namespace plat
