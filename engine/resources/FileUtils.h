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

    // A separator is appended when missing; an empty directory restores the default. A relative
    // directory is taken against the working directory now, so that reads and writes of stored data
    // go to one place (a relative path would be an asset path to readFile).
    void setWritablePath(const std::string& directory);
    // The writable directory, absolute, with a trailing separator. Default, for the application
    // named N with the environment prefix P (AppIdentity): $P_DATA_DIR, else $XDG_DATA_HOME/N/ (when
    // absolute), else ~/.local/share/N/, else the working directory. Not created here; see
    // ensureWritablePath.
    std::string getWritablePath() const;
    // Creates the writable directory (and its parents) when missing; false when it cannot.
    bool ensureWritablePath() const;

    bool isFileExist(const std::string& path) const;      // relative paths are asset paths
    // Whether something other than a regular file stands at the full path: a directory, a named
    // pipe, a device. Such a path is never opened as a data file.
    static bool isNonRegularFile(const std::string& fullPath);
    // The whole content of a regular file; nothing for anything else (a directory, a named pipe,
    // which is opened without waiting for a writer) and on a read error. Never throws.
    std::optional<std::vector<unsigned char>> readFile(const std::string& path) const;
    std::optional<std::string> readText(const std::string& path) const;
    // Writes through a temporary file beside the target and a rename, so readers see the old or the
    // new content, never a half-written file.
    bool writeFileAtomically(const std::string& fullPath, const std::string& contents) const;
    // Writes in place (a device such as /dev/stdout included); true only when every byte was
    // written and the file closed without an error. `error` then says what went wrong.
    static bool writeFileCompletely(const std::string& fullPath, const std::string& contents, std::string& error);

private:
    FileUtils();
    std::string assetRoot;
    std::string writablePath;  // empty: the default
};

} // namespace engine
