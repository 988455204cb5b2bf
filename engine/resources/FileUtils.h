#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where files are: the asset root (read-only package contents: image/, android/, sound/, particles/)
// and the writable directory for stored data. Both paths end with a separator.
class FileUtils {
public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::string& directory);      // a separator is appended when missing
    const std::string& getAssetRoot() const { return assetRoot; }
    // A path relative to the asset root becomes absolute; absolute paths are kept.
    std::string fullPathForFilename(const std::string& file) const;

    // A separator is appended when missing; an empty directory restores the default.
    void setWritablePath(const std::string& directory);
    // The writable directory, with a trailing separator. Default: $QUIBO_DATA_DIR, else
    // $XDG_DATA_HOME/quibo/, else ~/.local/share/quibo/. Not created here; see ensureWritablePath.
    std::string getWritablePath() const;
    // Creates the writable directory (and its parents) when missing; false when it cannot.
    bool ensureWritablePath() const;

    bool isFileExist(const std::string& path) const;      // relative paths are asset paths
    std::optional<std::vector<unsigned char>> readFile(const std::string& path) const;
    std::optional<std::string> readText(const std::string& path) const;
    // Writes through a temporary file beside the target and a rename, so readers see the old or the
    // new content, never a half-written file.
    bool writeFileAtomically(const std::string& fullPath, const std::string& contents) const;

private:
    FileUtils();
    std::string assetRoot;
    std::string writablePath;  // empty: the default
};

} // namespace engine
