#pragma once

#include <memory>

#include "engine/backend/Backend.h"
#include "engine/input/InputQueue.h"

namespace engine {

class GlesFrameDrawer;
class GlesProgram;
class GlesTextures;

// Draws the frame with OpenGL ES 2.0 into whatever context the host made current on the calling
// thread (an Android GLSurfaceView's), with no window of its own; the host presents (swaps) after
// each render. The game keeps the frame it started with; a surface of another size (turned, split
// screen) shows that frame scaled to fit, centred, with black bars. Time is real time. Input comes
// from the host through queueInput (surface pixels, origin at the top left) and is delivered on the
// next frame in frame pixels. Sound is not this backend's: the host installs its own player.
//
// When the host's context is lost (Android makes a new one when the surface is created again after a
// pause), contextLost() forgets every GL name; the next frame builds the program again and uploads
// each texture it draws. A frame rendered while no context is current runs without drawing (said
// once in the log).
class GlesBackend : public Backend {
public:
    explicit GlesBackend(const Size& frameSize);
    ~GlesBackend() override;
    // Installs a GlesBackend with the given surface size in the director. Returns it (owned by the
    // director).
    static GlesBackend* install(const Size& frameSize);

    const char* name() const override { return "gles"; }
    Size frameSize() const override { return size; }
    double now() const override;
    bool wantsFixedStep() const override { return false; }
    bool pollEvents(Director& director) override;
    void render(const RenderQueue& frame, const Director& director) override;
    unsigned lastDrawCalls() const override { return drawCalls; }

    // The size of the surface drawn on, in pixels (the frame's until it is set).
    void setSurfaceSize(const Size& pixels) { surface = pixels; }
    const Size& surfaceSize() const { return surface; }
    // A touch or key at a point of the surface.
    void queueInput(InputQueue::Kind kind, int id = 0, const Point& surfacePixel = Point());
    void contextLost();

private:
    // The frame fitted into the surface: surface pixel = offset + frame pixel × scale.
    struct Fit {
        float scale = 1, offsetX = 0, offsetY = 0;
    };
    Fit fit() const;

    Size size;
    Size surface;
    InputQueue inputs;
    std::unique_ptr<GlesProgram> program;
    std::unique_ptr<GlesTextures> textures;
    std::unique_ptr<GlesFrameDrawer> drawer;
    bool programFailed = false;
    unsigned drawCalls = 0;
};

} // namespace engine
