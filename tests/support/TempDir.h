#pragma once

#include <string>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with everything in it when the
// object goes away. path() ends with a separator.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + name; }

private:
    std::string dir;
};

} // namespace testsupport
