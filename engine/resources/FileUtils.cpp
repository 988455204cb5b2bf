#include "engine/resources/FileUtils.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string withSeparator(std::string directory)
{
    if (!directory.empty() && directory.back() != '/')
        directory += '/';
    return directory;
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
    assetRoot = withSeparator(environment("QUIBO_ASSET_DIR"));
}

void FileUtils::setAssetRoot(const std::string& directory)
{
    assetRoot = withSeparator(directory);
}

std::string FileUtils::fullPathForFilename(const std::string& file) const
{
    if (file.empty() || file.front() == '/')
        return file;
    return assetRoot + file;
}

// An empty directory goes back to the default.
void FileUtils::setWritablePath(const std::string& directory)
{
    writablePath = withSeparator(directory);
}

std::string FileUtils::getWritablePath() const
{
    if (!writablePath.empty())
        return writablePath;
    const std::string dataDir = environment("QUIBO_DATA_DIR");
    if (!dataDir.empty())
        return withSeparator(dataDir);
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty())
        return withSeparator(xdg) + "quibo/";
    const std::string home = environment("HOME");
    if (!home.empty())
        return withSeparator(home) + ".local/share/quibo/";
    return "./";
}

bool FileUtils::ensureWritablePath() const
{
    const std::string path = getWritablePath();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path, error))
        return true;
    logOnce("writable:" + path, "cannot create the writable directory %s", path.c_str());
    return false;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(fullPathForFilename(path), error);
}

std::optional<std::vector<unsigned char>> FileUtils::readFile(const std::string& path) const
{
    std::ifstream in(fullPathForFilename(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> FileUtils::readText(const std::string& path) const
{
    std::ifstream in(fullPathForFilename(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& contents) const
{
    // A name of its own per write, so two writers of one file never share a temporary file.
    static std::atomic<unsigned> counter{0};
    const std::string temporary =
        fullPath + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);

    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
