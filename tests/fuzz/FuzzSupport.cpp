#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace fuzzsupport {

namespace {

void dropLine(const std::string&) {}

// Kept on the heap for the whole run and removed at exit, after static strings have gone.
testsupport::TempDir* scratch = nullptr;

void removeScratchDirectory()
{
    delete scratch;
    scratch = nullptr;
}

} // namespace

void silenceEngineLog()
{
    engine::setLogSink(dropLine);
}

const std::string& scratchDirectory()
{
    if (!scratch) {
        try {
            scratch = new testsupport::TempDir("quibo-fuzz");
        } catch (const std::exception& error) {
            std::fprintf(stderr, "quibo fuzz: %s\n", error.what());
            std::abort();
        }
        std::atexit(removeScratchDirectory);
    }
    return scratch->path();
}

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "quibo fuzz: broken: %s\n", what);
    std::abort();
}

} // namespace fuzzsupport
