#include "engine/resources/FileUtils.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"
#include "engine/resources/NativeFiles.h"

namespace engine {

namespace {

std::string withSeparator(std::string directory)
{
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    return directory;
}

// Relative directories are taken against the working directory.
std::string absoluteDirectory(const std::string& directory)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(native::pathOf(directory), error);
    if (error)
        return withSeparator(directory);
    return withSeparator(native::utf8Of(absolute.lexically_normal()));
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils()
{
    // The program sets the root it found; until then the environment's, if any.
    assetRoot = withSeparator(environment(AppIdentity::current().variable("ASSET_DIR").c_str()));
}

void FileUtils::setAssetRoot(const std::string& directory)
{
    assetRoot = withSeparator(directory);
}

std::string FileUtils::fullPathForFilename(const std::string& file) const
{
    if (file.empty() || file.front() == '/' || native::pathOf(file).is_absolute())
        return file;
    return assetRoot + file;
}

// An empty directory goes back to the default.
void FileUtils::setWritablePath(const std::string& directory)
{
    writablePath = directory.empty() ? std::string() : absoluteDirectory(directory);
}

std::string FileUtils::getWritablePath() const
{
    if (!writablePath.empty())
        return writablePath;
    const AppIdentity& app = AppIdentity::current();
    const std::string dataDir = environment(app.variable("DATA_DIR").c_str());
    if (!dataDir.empty())
        return absoluteDirectory(dataDir);
    // The base directory rules take only an absolute XDG_DATA_HOME; a relative one is ignored.
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return absoluteDirectory(withSeparator(xdg) + app.name + "/");
    const std::string home = environment("HOME");
    if (!home.empty())
        return absoluteDirectory(withSeparator(home) + ".local/share/" + app.name + "/");
    return absoluteDirectory(".");
}

bool FileUtils::ensureWritablePath() const
{
    const std::string path = getWritablePath();
    std::error_code error;
    std::filesystem::create_directories(native::pathOf(path), error);
    if (std::filesystem::is_directory(native::pathOf(path), error))
        return true;
    logOnce("writable:" + path, "cannot create the writable directory %s", path.c_str());
    return false;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(native::pathOf(fullPathForFilename(path)), error);
}

bool FileUtils::isNonRegularFile(const std::string& fullPath)
{
    return native::isNonRegularFile(fullPath);
}

std::optional<std::vector<unsigned char>> FileUtils::readFile(const std::string& path) const
{
    const std::optional<std::string> bytes = native::readRegularFile(fullPathForFilename(path));
    if (!bytes)
        return std::nullopt;
    return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

std::optional<std::string> FileUtils::readText(const std::string& path) const
{
    return native::readRegularFile(fullPathForFilename(path));
}

bool FileUtils::writeFileCompletely(const std::string& fullPath, const std::string& contents, std::string& error)
{
    return native::writeFileCompletely(fullPath, contents, error);
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& contents) const
{
    // A name of its own per write, so two writers of one file never share a temporary file.
    static std::atomic<unsigned> counter{0};
    // The rename would put a regular file in place of a directory's name or of a named pipe that
    // someone else reads: refuse instead.
    if (isNonRegularFile(fullPath))
        return false;
    const std::string temporary =
        fullPath + ".tmp." + std::to_string(native::processId()) + "." + std::to_string(counter++);
    return native::replaceFileWith(temporary, fullPath, contents);
}

} // namespace engine
