#pragma once

#include <string>

// Read-only files and directories that stop root too. Root normally writes through any file mode;
// while a WithoutRootOverride lives, the calling thread has the capabilities that allow this lowered
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), so the modes bind it like an ordinary owner.
// The capabilities stay permitted and come back when it goes. For anyone else it does nothing.
namespace testsupport {

class WithoutRootOverride {
public:
    WithoutRootOverride();
    ~WithoutRootOverride();
    WithoutRootOverride(const WithoutRootOverride&) = delete;
    WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

private:
    bool lowered = false;
    unsigned effective[2] = {0, 0};
};

// Sets the mode bits of a file or directory (chmod); false when it cannot.
bool setMode(const std::string& path, unsigned mode);

// Whether a file in `dir` can be created now, by this thread; for checking that a read-only mode
// really binds before a test relies on it.
bool canCreateFileIn(const std::string& dir);
// Whether `path` opens for writing now, by this thread.
bool canWrite(const std::string& path);

} // namespace testsupport
