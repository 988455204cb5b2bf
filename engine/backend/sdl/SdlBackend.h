#pragma once

#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlRendererChoice.h"
#include "engine/core/AppIdentity.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A real window with vsync, or an offscreen software surface of the same frame (for screenshots and
// headless runs), on SDL2. The renderer is chosen here: the accelerated one where a real GPU is, SDL's
// software renderer where the only GL is a software rasteriser (llvmpipe, softpipe, swrast); one log
// line says which. Mouse and touch screen become touches (mouse as touch id 0), Escape and the Android
// back key the back key, F1 and the menu key the menu key. Installs an SDL2_mixer audio player.
class SdlBackend : public Backend {
public:
    enum class Video { Window, Offscreen };
    using RendererChoice = engine::RendererChoice;

    struct Options {
        Video video = Video::Window;
        RendererChoice renderer = RendererChoice::Auto;
        Size frameSize{540, 720};
        Size windowSize{0, 0};        // the window's pixels when it opens; zero: the frame's
        std::string title = AppIdentity::current().title;
        std::string iconFile;         // asset path of the window icon; empty for none
        bool vsync = true;
        bool resizable = true;
        bool audio = true;            // false: the silent recording player
    };

    // Null when SDL cannot give what was asked (no display for a window, ...); the reason is logged.
    static std::unique_ptr<SdlBackend> create(const Options& options);
    ~SdlBackend() override;

    const char* name() const override;
    Size frameSize() const override;
    double now() const override;
    bool wantsFixedStep() const override { return false; }
    bool pollEvents(Director& director) override;
    void render(const RenderQueue& frame, const Director& director) override;
    void keepFrame(const Director& director) override;
    bool saveScreenshot(const std::string& path) override;
    unsigned lastDrawCalls() const override;
    // The frames presented since the start (a frame kept presents nothing).
    unsigned long presentedFrames() const;

    // The renderer's name as SDL reports it ("software", "opengl", ...).
    std::string rendererName() const;
    void toggleFullscreen();
    // Called when the window loses focus or is minimised, and when it comes back.
    // Without callbacks set, the running Application's background and foreground callbacks are called.
    void setFocusCallbacks(void (*onBackground)(), void (*onForeground)());

    // True on SDL's software renderer (offscreen, or a window without a real GPU).
    bool isSoftwareRenderer() const;
    // How the software renderer draws quads that are axis-aligned rectangles of one colour: as one copy
    // each (on by default, it measured faster) or through SDL_RenderGeometry. Ignored on a GPU renderer.
    void setCopyAxisAlignedQuads(bool enabled);
    // The SDL renderer itself (benchmarks draw their reference loop on it).
    SDL_Renderer* sdlRenderer() const;
    // The offscreen renderer's frame (null for a window): the pixels of the last frame drawn.
    SDL_Surface* offscreenSurface() const;

private:
    SdlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
