// The file operations of NativeFiles.h on a POSIX system: paths are passed as they are.

#include "engine/resources/NativeFiles.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine::native {

std::filesystem::path pathOf(const std::string& utf8)
{
    return std::filesystem::path(utf8);
}

std::string utf8Of(const std::filesystem::path& path)
{
    return path.string();
}

std::FILE* openFile(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

// O_NONBLOCK keeps the open of a named pipe from waiting for a writer; the pipe is refused right
// after, like a directory.
std::optional<std::string> readRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // The check runs on the open descriptor, not on the path, so the file judged is the file read
    // even if the name is given to another one in between.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    // The size just reserves memory. The loop goes on until read answers 0, so a file that grows
    // or shrinks meanwhile is still read to its actual end.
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
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool isNonRegularFile(const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as regular. A missing name
    // makes stat fail and answers false.
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

namespace {

bool writeAll(int fd, const std::string& contents, std::string& error)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        // write may accept less than it is offered. With 10 bytes and a first call that takes 6,
        // done becomes 6 and the next call offers the 4 bytes from offset 6. Empty contents skip
        // the loop and succeed.
        const ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            error = put < 0 ? std::strerror(errno) : "nothing more could be written";
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

bool writeFileCompletely(const std::string& path, const std::string& contents, std::string& error)
{
    // O_TRUNC empties the file at the open, so a later failure leaves it short; replaceFileWith is
    // the call that keeps the old contents until the new ones are complete.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!writeAll(fd, contents, error)) {
        ::close(fd);
        return false;
    }
    // A file system may report a failed write only at the close.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool appendToRegularFile(const std::string& path, const std::string& text, std::string& error)
{
    // O_NONBLOCK: opening a named pipe that nobody reads must not wait; it is refused below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written)
        error = std::strerror(errno);
    const bool closed = ::close(fd) == 0;
    // The close error is recorded only after a good write, so the message of an earlier failure is
    // not overwritten.
    if (written && !closed)
        error = std::strerror(errno);
    return written && closed;
}

bool replaceFileWith(const std::string& temporary, const std::string& target, const std::string& contents)
{
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    // The order matters: fflush moves the stdio buffer to the kernel, then fsync pushes it to the
    // disk. Both come before the rename, so the target's name is not switched to data that is
    // still unwritten.
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() &&
                         std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // Kept out of the chain above so that the stream is closed even when a write failed.
    const bool closed = std::fclose(file) == 0;
    // rename runs only once writing and closing have succeeded. It cannot cross file systems, so
    // the temporary must be on the same one as the target.
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved first because std::remove may set errno itself.
        const int why = errno;   // the caller may tell a full disk from a read-only one
        std::remove(temporary.c_str());
        errno = why;
        return false;
    }
    return true;
}

unsigned long processId()
{
    return static_cast<unsigned long>(getpid());
}

bool processIsGone(long pid)
{
#ifdef __EMSCRIPTEN__
    (void)pid;
    return false;   // one program per page: no other's files to judge
#else
    // An existing process of another user fails with EPERM and so counts as running; its files
    // stay.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

// O_CLOEXEC matters for the lock: flock belongs to the open file description, so a program started
// from here that inherited the descriptor would keep the lock after this object closed its own.
// O_NOFOLLOW makes the open fail when the lock's name is a symbolic link.
FileLock::FileLock(const std::string& path) : handle(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644))
{
    if (handle < 0) {
        error = errno;
        handle = kNone;
    }
}

FileLock::~FileLock()
{
    if (made())
        ::close(static_cast<int>(handle));   // releases the lock
}

bool FileLock::take(int timeoutMs)
{
    if (!made())
        return false;
    // The steady clock keeps the deadline right when the system time is changed during the wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = errno;
            return false;
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace engine::native
