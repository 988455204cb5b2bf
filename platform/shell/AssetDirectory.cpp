/*
 * Finds the directory the game reads its assets from. currentAssetSearch() gathers the possible
 * places from the environment and the running executable, and findAssetDirectory() picks one by
 * looking for the marker file on disk. A place that could not be learned stays an empty string,
 * and assetCandidates() leaves it out.
 */
#include "platform/shell/AssetDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

#ifndef QUIBO_INSTALLED_ASSET_DIR_RELATIVE
#define QUIBO_INSTALLED_ASSET_DIR_RELATIVE "../share/quibo"
#endif

namespace shell {

namespace {

constexpr const char* kMarkerAsset = "android/kestrune.png";
// Written by the build beside the program it builds, never installed: the source tree's assets.
constexpr const char* kSourceTreeNote = "quibo-source-assets";

// Empty stays empty: a lone "/" would name the root directory.
std::string withSeparator(std::string directory)
{
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    return directory;
}

} // namespace

std::vector<std::string> assetCandidates(const AssetSearch& search)
{
    std::vector<std::string> candidates;
    if (!search.environment.empty())
        candidates.push_back(withSeparator(search.environment));
    if (!search.executableDir.empty() && !search.installedRelative.empty()) {
        // Normalised as text, without asking the disk: /usr/bin with ../share/quibo becomes
        // /usr/share/quibo.
        const std::filesystem::path installed =
            (std::filesystem::path(search.executableDir) / search.installedRelative).lexically_normal();
        candidates.push_back(withSeparator(installed.string()));
    }
    if (!search.sourceTree.empty())
        candidates.push_back(withSeparator(search.sourceTree));
    return candidates;
}

bool holdsAssets(const std::string& directory)
{
    // With an error code, a path that cannot be examined counts as holding no assets instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(withSeparator(directory) + kMarkerAsset, error);
}

std::string findAssetDirectory(const AssetSearch& search)
{
    // A directory set in the environment is final: even without the marker it is returned, and no
    // other place is tried.
    if (!search.environment.empty()) {
        const std::string chosen = withSeparator(search.environment);
        if (!holdsAssets(chosen))
            engine::log("QUIBO_ASSET_DIR %s holds no %s; images and sounds will be missing", chosen.c_str(),
                        kMarkerAsset);
        return chosen;
    }
    // The environment is empty here, so this tries the installed place, then the source tree.
    for (const std::string& candidate : assetCandidates(search)) {
        if (holdsAssets(candidate))
            return candidate;
    }
    engine::log("found no assets (looked next to the executable and in %s)", search.sourceTree.c_str());
    return withSeparator(search.sourceTree);
}

AssetSearch currentAssetSearch()
{
    AssetSearch search;
    if (const char* environment = std::getenv("QUIBO_ASSET_DIR"))
        search.environment = environment;
    std::error_code error;
    // If the link cannot be read, executableDir stays empty, which rules out both the installed
    // place and the note below.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        search.executableDir = executable.parent_path().string();
    search.installedRelative = QUIBO_INSTALLED_ASSET_DIR_RELATIVE;
    if (!search.executableDir.empty()) {
        // Only the first line counts; without the note, sourceTree stays empty.
        std::ifstream note(search.executableDir + "/" + kSourceTreeNote);
        std::getline(note, search.sourceTree);
    }
    return search;
}

} // namespace shell
