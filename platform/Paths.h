#pragma once

#include <filesystem>
#include <vector>

namespace ww {

// Where the game finds its save directory, its packaged data and its art. The defaults follow the
// XDG convention for saves and look beside the executable for data, so an installed copy, a build
// tree and a source checkout all run without options. Nothing here creates a directory.

// $XDG_DATA_HOME/wordwheel when that is an absolute path, else $HOME/.local/share/wordwheel (the home
// directory from the user database when HOME is unset), else .wordwheel in the working directory.
std::filesystem::path DefaultSaveDirectory();

// The first existing directory of DataDirectoryCandidates(), or an empty path when none exists.
std::filesystem::path DefaultDataDirectory();
// $WORDWHEEL_DATA_DIR, <exe dir>/data, <exe dir>/../data, <exe dir>/../../data, then the source tree's.
std::vector<std::filesystem::path> DataDirectoryCandidates();

// The same for art, with $WORDWHEEL_ASSETS_DIR and "assets".
std::filesystem::path DefaultAssetsDirectory();
std::vector<std::filesystem::path> AssetsDirectoryCandidates();

// The directory of the running executable, or an empty path when it cannot be found.
std::filesystem::path ExecutableDirectory();

} // namespace ww
