// A page cannot start programs: emscripten's C library declares posix_spawnp but has none. The
// desktop's browser launcher, built into the page with the rest of the run, is never asked to open
// anything there (the page opens links in new tabs), and would be told plainly that it cannot.

#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[])
{
    return ENOSYS;
}
