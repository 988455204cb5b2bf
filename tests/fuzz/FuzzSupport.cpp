#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzzsupport {

namespace {

void dropLine(const std::string&) {}

std::string makeScratchDirectory()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quibo-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("quibo fuzz: mkdtemp");
        std::abort();
    }
    return pattern + "/";
}

void removeScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchDirectory(), ignored);
}

} // namespace

void silenceEngineLog()
{
    engine::setLogSink(dropLine);
}

// Kept on the heap for the whole run: the removal at exit still needs the path after static strings
// have been destroyed.
const std::string& scratchDirectory()
{
    static const std::string* const directory = [] {
        const auto* made = new std::string(makeScratchDirectory());
        std::atexit(removeScratchDirectory);
        return made;
    }();
    return *directory;
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "quibo fuzz: broken: %s\n", what);
    std::abort();
}

} // namespace fuzzsupport
