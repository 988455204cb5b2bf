#pragma once

#include <string>

namespace testsupport {

// A fresh directory under the system's temporary directory ($TMPDIR, else /tmp), named after
// `prefix`, removed with everything in it when the object goes away unless keep() was called.
// path() ends with a separator. Throws std::runtime_error when no directory can be made.
class TempDir {
public:
    explicit TempDir(const char* prefix = "quibo-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + name; }
    // Leaves the directory and its files in place for a person to look at.
    void keep() { kept = true; }

private:
    std::string dir;
    bool kept = false;
};

} // namespace testsupport
