#include "engine/resources/LockedFileUpdate.h"

#include <cerrno>
#include <filesystem>

#include "engine/resources/FileUtils.h"
#include "engine/resources/NativeFiles.h"

namespace engine {

namespace {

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
    // The lock file stays beside the data file: removing it would let a third writer lock a new file
    // while the second still holds the old one.
    native::FileLock lock(fullPath + ".lock");
    if (!lock.take(timeoutMs))
        return {lock.made() && lock.error == 0 ? Outcome::lockTimedOut : Outcome::failed, lock.error};

    FileUtils* const files = FileUtils::getInstance();
    std::optional<std::string> stored;
    std::error_code missing;
    if (std::filesystem::exists(native::pathOf(fullPath), missing)) {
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
    const std::filesystem::path target = native::pathOf(fullPath);
    const std::string name = native::utf8Of(target.filename());
    std::error_code error;
    int removed = 0;
    for (std::filesystem::directory_iterator it(target.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const long owner = temporaryOwner(native::utf8Of(it->path().filename()), name);
        std::error_code ignored;
        if (owner > 0 && native::processIsGone(owner) && it->is_regular_file(ignored) && std::filesystem::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}

} // namespace engine
