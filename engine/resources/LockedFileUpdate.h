#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Rewrites a small data file that several programs may update at once (two games on one data
// directory): under an exclusive lock on "<file>.lock" beside it, the text stored now is read, the
// caller merges its own changes into it, and the result replaces the file atomically (a temporary
// file and a rename). Each writer therefore keeps what the others wrote.
struct FileUpdateResult {
    enum class Outcome { written, lockTimedOut, unreadable, failed };

    Outcome outcome = Outcome::failed;
    int error = 0;   // the errno of a failed read, lock or write; 0 otherwise

    bool ok() const { return outcome == Outcome::written; }
};

// How long an update waits for another program's lock before it gives up.
constexpr int kFileLockTimeoutMs = 5000;

// `merge` is given the stored text (nothing when there is no file yet) and answers the new text. A
// file that is there but cannot be read is never taken for an empty one: nothing is written.
FileUpdateResult updateFileUnderLock(const std::string& fullPath,
                                     const std::function<std::string(const std::optional<std::string>& stored)>& merge,
                                     int timeoutMs = kFileLockTimeoutMs);

// Removes the temporary files "<file>.tmp.<pid>.<n>" that writes of `fullPath` left behind when their
// program was killed mid-write; those of programs still running are left alone. Answers how many
// were removed.
int removeStaleTemporaries(const std::string& fullPath);

} // namespace engine
