#pragma once

#include <string>
#include <vector>

namespace shell {

// Where the game's assets (image/, android/, sound/, particles/, desktop/) may be, in the order
// they are tried: $QUIBO_ASSET_DIR when set, the installed place next to the executable
// (<prefix>/bin/quibo finds <prefix>/share/quibo/), then the source tree the program was built from.
struct AssetSearch {
    std::string environment;      // $QUIBO_ASSET_DIR, empty when unset
    std::string executableDir;    // the directory of the running executable
    std::string installedRelative;// from the executable's directory to the installed assets
    std::string sourceTree;       // the build's own assets
};

// The candidate directories, each ending with '/'.
std::vector<std::string> assetCandidates(const AssetSearch& search);

// True when `directory` holds the game's assets (judged by the logo every run shows first).
bool holdsAssets(const std::string& directory);

// The asset directory for this run: $QUIBO_ASSET_DIR as it stands when set (with one log line if
// it lacks the assets), else the first candidate that holds them, else the source tree.
std::string findAssetDirectory(const AssetSearch& search);

// The search for this process: the environment, /proc/self/exe, and the paths compiled in.
AssetSearch currentAssetSearch();

} // namespace shell
