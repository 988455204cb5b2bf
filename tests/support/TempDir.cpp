/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction
 * unless it is to be kept.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempDir::TempDir(const char* prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer
    // ending in a null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temporary directory");
    dir = std::string(buffer.data()) + "/";
}

TempDir::~TempDir()
{
    if (kept)
        return;
    std::error_code ignored;
    // Directories a test made read-only must become writable again to be removed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    // The iteration above does not yield the root itself, and removing its entries needs write
    // permission on it.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(dir, ignored);
}

} // namespace testsupport
