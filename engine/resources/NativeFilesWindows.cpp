// The file operations of NativeFiles.h on Windows: UTF-8 paths become UTF-16 ones for the
// wide-character calls, so a name in any script opens whatever the ANSI code page is.

#include "engine/resources/NativeFiles.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/resources/WideText.h"

namespace engine::native {

namespace {

// The system's own words for the last error, in UTF-8.
std::string lastError()
{
    // Read before anything else, since the calls below may replace the thread's last error.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? narrowFromWide(std::wstring(text, length)) : "error " + std::to_string(code);
    // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text, which must be released with
    // LocalFree. When formatting failed the pointer is still null, which LocalFree accepts.
    LocalFree(text);
    // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
    // is denied", ready to stand inside a longer line.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

// What the last error is as an errno, for the callers that tell a full disk from a read-only file.
int errnoOfLastError()
{
    // Reads the thread's last error, so call it before any other system call that could replace
    // that code. Codes outside the groups below become EIO.
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    default:
        return EIO;
    }
}

// A file that is a file on a disk (not a pipe, a console or a device).
bool isDiskFile(HANDLE file)
{
    return GetFileType(file) == FILE_TYPE_DISK;
}

bool writeAll(HANDLE file, const std::string& contents, std::string& error)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        // WriteFile counts in a 32-bit DWORD, so larger contents go out in pieces of at most 1
        // GiB: 2.5 GiB takes pieces of 1, 1 and 0.5 GiB when each is written in full.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(contents.size() - done, 1u << 30));
        DWORD put = 0;
        if (!WriteFile(file, contents.data() + done, chunk, &put, nullptr) || put == 0) {
            error = put == 0 && GetLastError() == ERROR_SUCCESS ? "nothing more could be written" : lastError();
            return false;
        }
        done += put;
    }
    return true;
}

} // namespace

std::filesystem::path pathOf(const std::string& utf8)
{
    // Built from a wide string because the path constructor for narrow strings would read the
    // bytes in the ANSI code page.
    return std::filesystem::path(wideFromNarrow(utf8));
}

std::string utf8Of(const std::filesystem::path& path)
{
    return narrowFromWide(path.generic_wstring());
}

std::FILE* openFile(const std::string& path, const char* mode)
{
    return _wfopen(wideFromNarrow(path).c_str(), wideFromNarrow(mode).c_str());
}

// A directory cannot be opened this way (that needs FILE_FLAG_BACKUP_SEMANTICS), and anything
// but a disk file is refused once open.
std::optional<std::string> readRegularFile(const std::string& path)
{
    // Sharing all three kinds of access lets other programs write, rename or delete the file while
    // it is being read here. The price is that the text may change between two reads.
    const HANDLE file = CreateFileW(wideFromNarrow(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errnoOfLastError();
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!isDiskFile(file) || !GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return std::nullopt;
    }
    std::string bytes;
    // The size is a reservation only; the end of the file is where ReadFile succeeds with 0 bytes.
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            CloseHandle(file);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return bytes;
}

bool isNonRegularFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(wideFromNarrow(path).c_str());
    // A missing or inaccessible name gives INVALID_FILE_ATTRIBUTES, which has all bits set;
    // without the first test it would pass for a directory.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0;
}

bool writeFileCompletely(const std::string& path, const std::string& contents, std::string& error)
{
    // Share mode 0 keeps others from opening the file until the handle is closed, so no reader
    // sees it half written. CREATE_ALWAYS drops the old contents at once.
    const HANDLE file = CreateFileW(wideFromNarrow(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return false;
    }
    const bool written = writeAll(file, contents, error);
    // A failed close gives the message only when the write went well, so the first error is the
    // one reported.
    if (!CloseHandle(file) && written) {
        error = lastError();
        return false;
    }
    return written;
}

bool appendToRegularFile(const std::string& path, const std::string& text, std::string& error)
{
    // FILE_APPEND_DATA without FILE_WRITE_DATA makes the system put each write at the current end
    // of the file, so no seek is needed and existing text cannot be overwritten. OPEN_ALWAYS keeps
    // an existing file and creates a missing one.
    const HANDLE file = CreateFileW(wideFromNarrow(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = lastError();
        return false;
    }
    if (!isDiskFile(file)) {
        CloseHandle(file);
        error = "not a regular file";
        return false;
    }
    const bool written = writeAll(file, text, error);
    CloseHandle(file);
    return written;
}

// MoveFileExW replaces the target in one step, where the C library's rename refuses an existing one.
bool replaceFileWith(const std::string& temporary, const std::string& target, const std::string& contents)
{
    const std::wstring from = wideFromNarrow(temporary);
    const HANDLE file = CreateFileW(from.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errnoOfLastError();
        return false;
    }
    std::string error;
    // The flush comes before the move, so the contents are on the disk before they take over the
    // target's name.
    const bool written = writeAll(file, contents, error) && FlushFileBuffers(file);
    // The handle must be closed before the move: it was opened without sharing, and MoveFileExW
    // would meet a sharing violation while it is open.
    const bool closed = CloseHandle(file);
    if (!written || !closed ||
        !MoveFileExW(from.c_str(), wideFromNarrow(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Taken before DeleteFileW, which may replace the last error; errno is then set last, so
        // the caller sees why the write or move failed.
        const int why = errnoOfLastError();
        DeleteFileW(from.c_str());
        errno = why;
        return false;
    }
    return true;
}

unsigned long processId()
{
    return GetCurrentProcessId();
}

bool processIsGone(long pid)
{
    if (pid <= 0)
        return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // Other failures, such as a denied access, mean that a process may well exist, so they answer
    // false and its files are kept.
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;   // no process of that id
    DWORD status = 0;
    // Opening can succeed for a process that has ended, because its id lasts as long as someone
    // holds a handle to it. The exit code tells the two cases apart.
    const bool ended = GetExitCodeProcess(process, &status) && status != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

// The lock covers the file's first byte; the handle shares everything, so readers and the lock's
// other takers can open it.
FileLock::FileLock(const std::string& path)
{
    const HANDLE file = CreateFileW(wideFromNarrow(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        error = errnoOfLastError();
    else
        handle = reinterpret_cast<long long>(file);
}

FileLock::~FileLock()
{
    if (made())
        CloseHandle(reinterpret_cast<HANDLE>(handle));   // releases the lock
}

bool FileLock::take(int timeoutMs)
{
    if (!made())
        return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The zeroed structure gives offset 0, and the length passed is 1 byte. Windows allows
        // locking a range beyond the end of a file, so the lock file can stay empty.
        OVERLAPPED start{};
        if (LockFileEx(reinterpret_cast<HANDLE>(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &start))
            return true;
        // A lock held elsewhere leads to another try until the deadline. Other errors end the wait
        // at once and are kept in error, which stays 0 after a plain timeout.
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
            error = errnoOfLastError();
            return false;
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace engine::native
