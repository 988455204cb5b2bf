#include "engine/backend/sdl/SdlMixerLibrary.h"

#include <SDL.h>

#include <string>

namespace engine {

namespace {

// A page cannot open libraries at run time, and the Windows game is one static program: there the
// mixer is linked in.
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
#define QUIBO_MIXER_LINKED_IN 1
#endif

#ifndef QUIBO_MIXER_LINKED_IN
// SDL2_mixer's run-time name on Linux (stable for every 2.x release); the development link as a
// fallback for a mixer built by hand.
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
#endif

struct Loaded {
    SdlMixerLibrary functions;
    bool ok = false;
    std::string error;
};

#ifdef QUIBO_MIXER_LINKED_IN
// The mixer is linked in: its functions are taken as they are.
Loaded loadOnce()
{
    Loaded loaded;
#define QUIBO_MIXER_FUNCTION(name) loaded.functions.name = &::name;
#include "engine/backend/sdl/SdlMixerFunctions.inc"
#undef QUIBO_MIXER_FUNCTION
    loaded.ok = true;
    return loaded;
}
#else
Loaded loadOnce()
{
    Loaded loaded;
    void* handle = nullptr;
    for (const char* name : kLibraryNames) {
        if ((handle = SDL_LoadObject(name)) != nullptr)
            break;
    }
    if (!handle) {
        loaded.error = std::string("SDL2_mixer cannot be loaded: ") + SDL_GetError();
        return loaded;
    }
    // The handle stays open for the life of the process: the functions are used until its end.
#define QUIBO_MIXER_FUNCTION(name)                                                                 \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(handle, #name)); \
    if (!loaded.functions.name) {                                                                   \
        loaded.error = "SDL2_mixer has no " #name;                                                  \
        return loaded;                                                                              \
    }
#include "engine/backend/sdl/SdlMixerFunctions.inc"
#undef QUIBO_MIXER_FUNCTION
    loaded.ok = true;
    return loaded;
}
#endif

} // namespace

const SdlMixerLibrary* SdlMixerLibrary::load(const char** error)
{
    static const Loaded loaded = loadOnce();
    if (error)
        *error = loaded.error.c_str();
    return loaded.ok ? &loaded.functions : nullptr;
}

} // namespace engine
