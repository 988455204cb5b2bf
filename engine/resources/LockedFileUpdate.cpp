/*
 * Lets several processes rewrite one data file in turn, each building on what the one before it
 * stored. An update takes an exclusive flock on a sibling lock file, reads the stored text, hands
 * it to the caller's merge and writes the answer atomically, all before the lock object's
 * destructor closes the descriptor. The read must come after the lock, or a merge could start from
 * text that another writer is about to replace. A separate sweep, which takes no lock, deletes
 * temporaries whose names carry the pid of a process that has ended.
 */
#include "engine/resources/LockedFileUpdate.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

constexpr auto kLockPoll = std::chrono::milliseconds(5);

// The lock file stays beside the data file: removing it would let a third writer lock a new file
// while the second still holds the old one.
class FileLock {
public:
    explicit FileLock(const std::string& path)
        : fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644))
    {
        if (fd < 0)
            error = errno;
    }
    ~FileLock()
    {
        if (fd >= 0)
            ::close(fd);   // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file could not be made (error says why) or the lock not had in time.
    bool take(int timeoutMs)
    {
        if (fd < 0)
            return false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // LOCK_NB makes flock answer at once, so the loop can keep its own deadline; a plain
            // LOCK_EX would wait without limit. The lock is tried before the clock is read, so a
            // timeout of 0 still gets one attempt.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR) {
                error = errno;
                return false;
            }
            if (std::chrono::steady_clock::now() >= giveUp)
                return false;
            std::this_thread::sleep_for(kLockPoll);
        }
    }

    bool made() const { return fd >= 0; }
    int error = 0;

private:
    int fd;
};

bool processIsGone(long pid)
{
#ifdef __EMSCRIPTEN__
    (void)pid;
    return false;   // one program per page: no other's files to judge
#else
    // Signal 0 delivers nothing and merely checks the target. EPERM means the process exists under
    // another user, so ESRCH alone counts as gone. Zero and negative pids would address process
    // groups.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

// The pid of "<name>.tmp.<pid>.<n>", or -1 for any other name.
long temporaryOwner(const std::string& entry, const std::string& name)
{
    const std::string prefix = name + ".tmp.";
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string rest = entry.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size())
        return -1;
    const std::string pid = rest.substr(0, dot), counter = rest.substr(dot + 1);
    // Nine digits reach at most 999999999, which fits a 32-bit long, so std::stol below cannot
    // throw. For the name "save", "save.tmp.4312.7" yields 4312, while "save.tmp.4312." is refused
    // for its empty counter.
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9 ||
        counter.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stol(pid);
}

} // namespace

FileUpdateResult updateFileUnderLock(const std::string& fullPath,
                                     const std::function<std::string(const std::optional<std::string>& stored)>& merge,
                                     int timeoutMs)
{
    using Outcome = FileUpdateResult::Outcome;
    FileLock lock(fullPath + ".lock");
    // A timeout leaves the error at 0, which is what separates lockTimedOut from failed here.
    if (!lock.take(timeoutMs))
        return {lock.made() && lock.error == 0 ? Outcome::lockTimedOut : Outcome::failed, lock.error};

    FileUtils* const files = FileUtils::getInstance();
    std::optional<std::string> stored;
    std::error_code missing;
    if (std::filesystem::exists(fullPath, missing)) {
        errno = 0;
        stored = files->readText(fullPath);
        if (!stored)
            return {Outcome::unreadable, errno};
    }
    const std::string text = merge(stored);
    errno = 0;
    if (!files->writeFileAtomically(fullPath, text))
        return {Outcome::failed, errno};
    return {Outcome::written, 0};
}

int removeStaleTemporaries(const std::string& fullPath)
{
    const std::filesystem::path target(fullPath);
    const std::string name = target.filename().string();
    std::error_code error;
    int removed = 0;
    for (std::filesystem::directory_iterator it(target.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const long owner = temporaryOwner(it->path().filename().string(), name);
        std::error_code ignored;
        if (owner > 0 && processIsGone(owner) && it->is_regular_file(ignored) && std::filesystem::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}

} // namespace engine
