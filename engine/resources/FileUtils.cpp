#include "engine/resources/FileUtils.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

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
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    if (error)
        return withSeparator(directory);
    return withSeparator(absolute.lexically_normal().string());
}

// Reads a regular file whole. O_NONBLOCK keeps the open of a named pipe from waiting for a writer;
// the pipe is refused right after, like a directory.
template <typename Bytes>
std::optional<Bytes> readRegular(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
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
    if (file.empty() || file.front() == '/')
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

bool FileUtils::isNonRegularFile(const std::string& fullPath)
{
    struct stat info {};
    return ::stat(fullPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

std::optional<std::vector<unsigned char>> FileUtils::readFile(const std::string& path) const
{
    return readRegular<std::vector<unsigned char>>(fullPathForFilename(path));
}

std::optional<std::string> FileUtils::readText(const std::string& path) const
{
    return readRegular<std::string>(fullPathForFilename(path));
}

bool FileUtils::writeFileCompletely(const std::string& fullPath, const std::string& contents, std::string& error)
{
    const int fd = ::open(fullPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            error = put < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    // A file system may report a failed write only at the close.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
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
        fullPath + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);

    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        const int why = errno;   // the caller may tell a full disk from a read-only one
        std::remove(temporary.c_str());
        errno = why;
        return false;
    }
    return true;
}

} // namespace engine
