#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL2_mixer, opened when the first sound is needed rather than when the program starts. The mixer
// brings its decoders with it (FluidSynth and GLib, FLAC, Opus, Vorbis, mpg123, modplug and theirs,
// some forty libraries), whose loading and initialisers would otherwise come before the first frame,
// and whose pages a run that never plays a sound would keep for nothing.
//
// Each member is the mixer function of the same name, typed from SDL_mixer.h.
struct SdlMixerLibrary {
#define QUIBO_MIXER_FUNCTION(name) decltype(&::name) name = nullptr;
#include "engine/backend/sdl/SdlMixerFunctions.inc"
#undef QUIBO_MIXER_FUNCTION

    // The loaded library, or null (with `error` telling why) when it is not there or lacks a function.
    // Loaded once per process; later calls answer the same.
    static const SdlMixerLibrary* load(const char** error = nullptr);
};

} // namespace engine
