#pragma once
// The director on a real SDL backend, as the SDL tests boot it.

#include <memory>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"

// Makes an SDL backend with `options` and installs it in the director under the 720 × 960 design,
// every frame exactly one interval; the backend (owned by the director), or null when SDL could not
// make it.
inline engine::SdlBackend* installSdlBackend(const engine::SdlBackend::Options& options)
{
    auto made = engine::SdlBackend::create(options);
    engine::SdlBackend* const backend = made.get();
    if (!backend)
        return nullptr;
    engine::Director* const director = engine::Director::getInstance();
    director->setBackend(std::move(made));
    director->setDesignResolutionSize(engine::Size(720, 960));
    director->setFixedStep(true);
    return backend;
}
