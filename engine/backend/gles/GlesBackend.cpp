// The OpenGL ES 2.0 backend: the frame drawn into the host's current context, real frame time.
#include "engine/backend/gles/GlesBackend.h"

#include <EGL/egl.h>

#include <chrono>
#include <cmath>

#include "engine/backend/gles/GlesFrameDrawer.h"
#include "engine/backend/gles/GlesProgram.h"
#include "engine/backend/gles/GlesTextures.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/PixelMapping.h"

namespace engine {

GlesBackend::GlesBackend(const Size& frameSize_)
    : size(frameSize_), program(std::make_unique<GlesProgram>()), textures(std::make_unique<GlesTextures>()),
      drawer(std::make_unique<GlesFrameDrawer>(*program, *textures))
{
}

GlesBackend::~GlesBackend() = default;

GlesBackend* GlesBackend::install(const Size& frameSize)
{
    auto backend = std::make_unique<GlesBackend>(frameSize);
    GlesBackend* raw = backend.get();
    Director::getInstance()->setBackend(std::move(backend));
    return raw;
}

double GlesBackend::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool GlesBackend::pollEvents(Director& director)
{
    return inputs.deliver(director);
}

void GlesBackend::contextLost()
{
    program->forget();
    textures->contextLost();
    programFailed = false;
}

void GlesBackend::render(const RenderQueue& frame, const Director& director)
{
    drawCalls = 0;
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        logOnce("gles-no-context", "No GL context is current on the game thread: frames run but are not drawn");
        return;
    }
    if (!program->isBuilt()) {
        if (programFailed)
            return;
        programFailed = !program->build();
        if (programFailed)
            return;
    }
    const int width = static_cast<int>(std::lround(size.width));
    const int height = static_cast<int>(std::lround(size.height));
    drawCalls = drawer->draw(frame, PixelMapping::of(director, size), width, height);
}

} // namespace engine
