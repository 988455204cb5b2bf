#pragma once

// The few file operations the C and C++ libraries do differently on each system, behind one
// interface: paths are UTF-8 strings everywhere in the game, and these turn them into what the
// system opens (on Windows the wide-character calls, where the narrow ones would read the ANSI code
// page). NativeFilesPosix.cpp and NativeFilesWindows.cpp implement it.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::native {

// A UTF-8 path as a path of the standard library, and back (with '/' between the names).
std::filesystem::path pathOf(const std::string& utf8);
std::string utf8Of(const std::filesystem::path& path);

// fopen for a UTF-8 path.
std::FILE* openFile(const std::string& path, const char* mode);

// A regular file read whole; nothing for a missing file, a directory or a named pipe (which is
// opened without waiting for a writer, then refused).
std::optional<std::string> readRegularFile(const std::string& path);

// True when something other than a regular file (a directory, a pipe, a device) has this name.
bool isNonRegularFile(const std::string& path);

// Creates or truncates the file and writes all of `contents`, looping over short writes; the
// error of the first failing step in `error` (a failed close included).
bool writeFileCompletely(const std::string& path, const std::string& contents, std::string& error);

// Appends `text` to a regular file, creating it; refuses (and says so in `error`) anything else.
bool appendToRegularFile(const std::string& path, const std::string& text, std::string& error);

// Writes `contents` to `temporary`, flushes it to the disk, and puts it in the place of `target`
// in one step (replacing what was there). On failure the temporary file is removed and errno says
// why (ENOSPC for a full disk, EACCES or EROFS for a file that cannot be written).
bool replaceFileWith(const std::string& temporary, const std::string& target, const std::string& contents);

// This process's id, for names that must differ between processes.
unsigned long processId();

// True when no process of this id runs any more (its leftovers may go); false when one does, or
// where that cannot be told.
bool processIsGone(long pid);

// An exclusive lock on a lock file (made when missing, and left in place), held from take() until
// the object goes: flock on POSIX, LockFileEx on Windows.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file could not be made (error says why, as an errno) or the lock not had in time.
    bool take(int timeoutMs);
    bool made() const { return handle != kNone; }
    int error = 0;

private:
    static constexpr long long kNone = -1;
    long long handle = kNone;   // a file descriptor, or a Windows HANDLE
};

} // namespace engine::native
