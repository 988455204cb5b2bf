#include "platform/shell/AssetDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "engine/core/Log.h"
#include "engine/resources/NativeFiles.h"

#ifndef QUIBO_INSTALLED_ASSET_DIR_RELATIVE
#define QUIBO_INSTALLED_ASSET_DIR_RELATIVE "../share/quibo"
#endif

namespace shell {

namespace {

constexpr const char* kMarkerAsset = "android/kestrune.png";
// Written by the build beside the program it builds, never installed: the source tree's assets.
constexpr const char* kSourceTreeNote = "quibo-source-assets";

std::string withSeparator(std::string directory)
{
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    return directory;
}

// The folder of the running program, in UTF-8; empty when the system does not say.
std::string executableDirectory()
{
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()))) == name.size())
        name.resize(name.size() * 2);
    if (length == 0)
        return std::string();
    name.resize(length);
    return engine::native::utf8Of(std::filesystem::path(name).parent_path());
#else
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
#endif
}

} // namespace

std::vector<std::string> assetCandidates(const AssetSearch& search)
{
    std::vector<std::string> candidates;
    if (!search.environment.empty())
        candidates.push_back(withSeparator(search.environment));
    if (!search.executableDir.empty() && !search.installedRelative.empty()) {
        const std::filesystem::path installed =
            (engine::native::pathOf(search.executableDir) / search.installedRelative).lexically_normal();
        candidates.push_back(withSeparator(engine::native::utf8Of(installed)));
    }
    if (!search.sourceTree.empty())
        candidates.push_back(withSeparator(search.sourceTree));
    return candidates;
}

bool holdsAssets(const std::string& directory)
{
    std::error_code error;
    return std::filesystem::is_regular_file(engine::native::pathOf(withSeparator(directory) + kMarkerAsset), error);
}

std::string findAssetDirectory(const AssetSearch& search)
{
    if (!search.environment.empty()) {
        const std::string chosen = withSeparator(search.environment);
        if (!holdsAssets(chosen))
            engine::log("QUIBO_ASSET_DIR %s holds no %s; images and sounds will be missing", chosen.c_str(),
                        kMarkerAsset);
        return chosen;
    }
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
    search.executableDir = executableDirectory();
    search.installedRelative = QUIBO_INSTALLED_ASSET_DIR_RELATIVE;
    if (!search.executableDir.empty()) {
        std::ifstream note(engine::native::pathOf(search.executableDir + "/" + kSourceTreeNote));
        std::getline(note, search.sourceTree);
    }
    return search;
}

} // namespace shell
