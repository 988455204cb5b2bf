// The OpenGL ES 2.0 backend: the frame drawn into the host's current context, real frame time.
#include "engine/backend/gles/GlesBackend.h"

#include <EGL/egl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/gles/GlesFrameDrawer.h"
#include "engine/backend/gles/GlesProgram.h"
#include "engine/backend/gles/GlesTextures.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/PixelMapping.h"

namespace engine {

// The surface starts out equal to the frame, so fit() gives scale 1 and no bars until
// setSurfaceSize is called. The drawer keeps references to the program and the textures, so both
// members must stay declared before it: they are then built first and destroyed last.
GlesBackend::GlesBackend(const Size& frameSize_)
    : size(frameSize_), surface(frameSize_), program(std::make_unique<GlesProgram>()), textures(std::make_unique<GlesTextures>()),
      drawer(std::make_unique<GlesFrameDrawer>(*program, *textures))
{
}

// Defined here because the header only forward-declares the types the unique_ptrs delete.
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

GlesBackend::Fit GlesBackend::fit() const
{
    Fit fitted;
    // An empty frame or surface keeps the identity fit, which also spares queueInput a division by
    // a zero scale.
    if (size.width <= 0 || size.height <= 0 || surface.width <= 0 || surface.height <= 0)
        return fitted;
    // The smaller ratio lets both sides fit. A 720 × 960 frame on a 1080 × 1920 surface has ratios
    // 1.5 and 2, so the scale is 1.5, offsetX 0 and offsetY (1920 - 1440) / 2 = 240.
    fitted.scale = std::min(surface.width / size.width, surface.height / size.height);
    fitted.offsetX = (surface.width - size.width * fitted.scale) / 2;
    fitted.offsetY = (surface.height - size.height * fitted.scale) / 2;
    return fitted;
}

void GlesBackend::queueInput(InputQueue::Kind kind, int id, const Point& surfacePixel)
{
    // The inverse of fit(), taken with the surface size at the time of queueing. With scale 1.5
    // and offsetY 240, surface y 990 becomes frame y 500; a touch on a bar gives a point outside
    // the frame and is still queued.
    const Fit fitted = fit();
    inputs.queue(kind, id,
                 Point((surfacePixel.x - fitted.offsetX) / fitted.scale, (surfacePixel.y - fitted.offsetY) / fitted.scale));
}

bool GlesBackend::pollEvents(Director& director)
{
    return inputs.deliver(director);
}

void GlesBackend::contextLost()
{
    program->forget();
    textures->contextLost();
    // A new context gets its own attempt at building the program, even if the old one refused it.
    programFailed = false;
}

void GlesBackend::render(const RenderQueue& frame, const Director& director)
{
    // Reset before the early returns, so a frame that is not drawn reports 0 draw calls.
    drawCalls = 0;
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        logOnce("gles-no-context", "No GL context is current on the game thread: frames run but are not drawn");
        return;
    }
    if (!program->isBuilt()) {
        // A failed build is not repeated each frame; only contextLost() allows another attempt.
        if (programFailed)
            return;
        programFailed = !program->build();
        if (programFailed)
            return;
    }
    // The director's mapping onto the frame, then the frame's onto the surface.
    PixelMapping mapping = PixelMapping::of(director, size);
    const Fit fitted = fit();
    mapping.scaleX *= fitted.scale;
    mapping.scaleY *= fitted.scale;
    mapping.offsetX = fitted.offsetX + mapping.offsetX * fitted.scale;
    mapping.offsetY *= fitted.scale;
    // The top bar is added here and not to offsetY, which is only scaled. With scale 1.5 and a bar
    // of 240, a frameHeight of 960 becomes 1680, the fitted frame's bottom edge counted from the
    // surface's top.
    mapping.frameHeight = fitted.offsetY + mapping.frameHeight * fitted.scale;
    const int width = static_cast<int>(std::lround(surface.width));
    const int height = static_cast<int>(std::lround(surface.height));
    drawCalls = drawer->draw(frame, mapping, width, height);
}

} // namespace engine
