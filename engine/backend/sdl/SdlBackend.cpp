#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlDesignCanvas.h"
#include "engine/backend/sdl/SdlFrameDrawer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRendererChoice.h"
#include "engine/backend/sdl/SdlSurfaceView.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/app/Application.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngFile.h"

namespace engine {

struct SdlBackend::Impl {
    Options options;
    SDL_Window* window = nullptr;
    SDL_Surface* offscreen = nullptr;   // the frame of the offscreen renderer
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    bool vsynced = false;
    bool videoStarted = false;
    bool eventsStarted = false;
    std::unique_ptr<SdlTextures> textures;
    std::unique_ptr<SdlFrameDrawer> drawer;
    std::unique_ptr<SdlDesignCanvas> canvas;   // made when the frame enlarges the design
    SdlSurfaceView frameView;                  // the frame's part of a window surface with bars
    SdlInput input;

    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point nextFrameDue = start;
    unsigned drawCalls = 0;
    unsigned long framesPresented = 0;
    bool iconSet = false;
    PixelMapping lastMapping;

    void (*onBackground)() = nullptr;
    void (*onForeground)() = nullptr;
    bool inBackground = false;

    ~Impl();
    bool openWindow();
    bool openOffscreen();
    std::uint32_t textureFormat() const;
    SDL_Rect frameRect() const;
    SDL_Surface* directTarget();
    SDL_Surface* readWindowFrame() const;
    void drawFrame(const RenderQueue& frame);
    void pace(double interval, bool presented);
    void setIcon();
    void catchUp();
    void goBackground(Director& director);
    void goForeground();
};

namespace {

int toPixels(float size)
{
    return static_cast<int>(size + 0.5f);
}

} // namespace

SdlBackend::Impl::~Impl()
{
    frameView.release();
    canvas.reset();
    drawer.reset();
    textures.reset();   // hands every texture back before the renderer frees them
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (offscreen)
        SDL_FreeSurface(offscreen);
    if (window)
        SDL_DestroyWindow(window);
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eventsStarted)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlBackend::Impl::openOffscreen()
{
    // No video driver: the software renderer draws straight into a surface of the frame size.
    eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;   // tests push input events
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, toPixels(options.frameSize.width),
                                               toPixels(options.frameSize.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!offscreen) {
        log("cannot make an offscreen frame of %.0f x %.0f: %s", options.frameSize.width,
            options.frameSize.height, SDL_GetError());
        return false;
    }
    renderer = SDL_CreateSoftwareRenderer(offscreen);
    if (!renderer) {
        log("cannot make the offscreen renderer: %s", SDL_GetError());
        return false;
    }
    software = true;
    return true;
}

bool SdlBackend::Impl::openWindow()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("cannot open a window: %s", SDL_GetError());
        return false;
    }
    videoStarted = true;
    // SDL asks for a 16-bit depth buffer by default, which a page's WebGL then keeps beside the canvas
    // and clears every frame at its full size; a 2-D renderer never reads one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    // Opened at its final size: resizing it afterwards costs a page's canvas a new drawing buffer.
    const Size opened = options.windowSize.width > 0 && options.windowSize.height > 0 ? options.windowSize
                                                                                     : options.frameSize;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              toPixels(opened.width), toPixels(opened.height), flags);
    if (!window) {
        log("cannot open a window: %s", SDL_GetError());
        return false;
    }

    renderer = createWindowRenderer(window, applyRendererEnvironment(options.renderer), options.vsync);
    if (!renderer)
        return false;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer reports vsync, but its window surface is shown through the system
    // framebuffer, which does not wait; only a GPU renderer's vsync is believed.
    vsynced = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The game keeps its frame; a bigger or smaller window shows it scaled, with black bars.
    SDL_RenderSetLogicalSize(renderer, toPixels(options.frameSize.width), toPixels(options.frameSize.height));
    return true;
}

std::uint32_t SdlBackend::Impl::textureFormat() const
{
    if (offscreen)
        return offscreen->format->format;   // blits without converting
    SDL_RendererInfo info;
    Uint32 firstWithAlpha = 0;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 format = info.texture_formats[i];
            // A GPU takes the decoded pixels (RGBA32) as they are, where it can: nothing to convert.
            if (!software && format == SDL_PIXELFORMAT_RGBA32)
                return format;
            if (!firstWithAlpha && SDL_BITSPERPIXEL(format) == 32 && SDL_ISPIXELFORMAT_ALPHA(format))
                firstWithAlpha = format;
        }
    }
    return firstWithAlpha ? firstWithAlpha : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

SDL_Rect SdlBackend::Impl::frameRect() const
{
    return SDL_Rect{0, 0, toPixels(options.frameSize.width), toPixels(options.frameSize.height)};
}

SDL_Surface* SdlBackend::Impl::directTarget()
{
    if (!software)
        return nullptr;
    if (offscreen)
        return offscreen;
    // A window's software renderer draws on the window surface; straight blits are right only while
    // the frame maps onto it one to one (not scaled into a resized window). With bars around the
    // frame, they go onto a view of the frame's part of the surface.
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    const SDL_Rect frame = frameRect();
    if (scaleX != 1 || scaleY != 1 || viewport.w != frame.w || viewport.h != frame.h)
        return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || viewport.x < 0 || viewport.y < 0 || viewport.x + frame.w > surface->w ||
        viewport.y + frame.h > surface->h || surface->format->BytesPerPixel != 4)
        return nullptr;
    if (viewport.x == 0 && viewport.y == 0)
        return surface;
    return frameView.of(surface, viewport);
}

SDL_Surface* SdlBackend::Impl::readWindowFrame() const
{
    // SDL reads the frame's part of the window (its viewport, in window pixels) row by row with our
    // pitch; a buffer of the whole output always holds it.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!output || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, output->pixels, output->pitch) != 0) {
        log("cannot read the frame back: %s", SDL_GetError());
        SDL_FreeSurface(output);
        return nullptr;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    const SDL_Rect shown{0, 0, std::min(outputWidth, static_cast<int>(std::lround(viewport.w * scaleX))),
                         std::min(outputHeight, static_cast<int>(std::lround(viewport.h * scaleY)))};

    // The screenshot is the game's frame, whatever size the window has.
    const SDL_Rect frame = frameRect();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot) {
        SDL_SetSurfaceBlendMode(output, SDL_BLENDMODE_NONE);
        SDL_Rect target = frame;
        if (shown.w == frame.w && shown.h == frame.h)
            SDL_BlitSurface(output, &shown, shot, &target);
        else
            SDL_BlitScaled(output, &shown, shot, &target);
    }
    SDL_FreeSurface(output);
    return shot;
}

void SdlBackend::Impl::drawFrame(const RenderQueue& frame)
{
    SDL_Surface* const target = directTarget();
    if (target && SdlDesignCanvas::pays(lastMapping)) {
        if (!canvas)
            canvas = std::make_unique<SdlDesignCanvas>();
        const std::size_t ownSize = SdlDesignCanvas::framePixelsStart(frame);
        if (canvas->draw(frame, lastMapping, target, ownSize)) {
            drawCalls = canvas->lastDrawCalls();
            if (ownSize < frame.commands().size()) {
                drawer->setDirectTarget(target);
                drawCalls += drawer->draw(frame, lastMapping, frameRect(), ownSize);
            }
            return;
        }
    }
    drawer->setDirectTarget(target);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawCalls = drawer->draw(frame, lastMapping, frameRect());
}

// A window that asked for vsync and did not get it waits for its next frame time instead of spinning
// as fast as it can; a frame that presents nothing waits too, vsync or not, since no present waits for
// it. Without vsync asked (benchmarks) frames run flat out. The wait of a frame kept ends early when
// an event arrives, so input is taken at once; the frame times stay on the same beat.
void SdlBackend::Impl::pace(double interval, bool presented)
{
    if (!options.vsync || !window || interval <= 0)
        return;
#ifdef __EMSCRIPTEN__
    if (!presented)
        return;   // the page's animation frames keep the beat: a callback that draws nothing returns
#endif
    const auto now = std::chrono::steady_clock::now();
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(interval));
    if (presented && (framesPresented <= 1 || vsynced)) {
        // The first frame shown never waits, and a vsynced present waited for the display itself:
        // the next frame is due one interval on.
        nextFrameDue = now + step;
        return;
    }
    if (nextFrameDue < now - step)
        nextFrameDue = now;   // fell far behind (a slow frame, a debugger): start counting afresh
    if (nextFrameDue > now) {
        if (presented) {
            std::this_thread::sleep_until(nextFrameDue);
        } else {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrameDue - now);
            const bool woken = SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count())) == 1;
#if SDL_VERSION_ATLEAST(2, 0, 22)
            // The wait pumped the events and marked the end of that pump; left there, the mark would
            // end the next frame's poll before the events that came after it.
            SDL_FlushEvent(SDL_POLLSENTINEL);
#endif
            if (woken && std::chrono::steady_clock::now() < nextFrameDue)
                return;   // woken by an event before the frame was due: the beat stays where it was
        }
    }
    nextFrameDue += step;
}

void SdlBackend::Impl::setIcon()
{
    if (!window || options.iconFile.empty())
        return;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(options.iconFile);
    if (SDL_Surface* icon = IMG_Load(path.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        log("cannot read the window icon %s: %s", options.iconFile.c_str(), IMG_GetError());
    }
}

void SdlBackend::Impl::catchUp()
{
    // What the first frame does not show waits until that frame is shown and its caller has gone on
    // (the desktop reports the scene it shows once the frame returns): the window icon before the
    // second frame is run, then the sound device and the sounds the game preloaded, one before each
    // frame after, drawn or kept.
    if (framesPresented == 0)
        return;
    if (!iconSet) {
        iconSet = true;
        setIcon();
    } else {
        SdlAudioEngine::loadNextPreload();
    }
}

void SdlBackend::Impl::goBackground(Director& director)
{
    if (inBackground)
        return;
    inBackground = true;
    input.cancelAll(director);
    if (onBackground)
        onBackground();
    else if (Application* application = Application::getInstance())
        application->applicationDidEnterBackground();
}

void SdlBackend::Impl::goForeground()
{
    if (!inBackground)
        return;
    inBackground = false;
    if (onForeground)
        onForeground();
    else if (Application* application = Application::getInstance())
        application->applicationWillEnterForeground();
}

SdlBackend::SdlBackend() : impl(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options)
{
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    Impl& impl = *backend->impl;
    impl.options = options;
    if (options.frameSize.width < 1 || options.frameSize.height < 1) {
        log("cannot draw a frame of %.0f x %.0f pixels", options.frameSize.width, options.frameSize.height);
        return nullptr;
    }

    const bool opened = options.video == Video::Offscreen ? impl.openOffscreen() : impl.openWindow();
    if (!opened)
        return nullptr;
    if (options.video == Video::Offscreen)
        log("renderer: software, offscreen %.0f x %.0f", options.frameSize.width, options.frameSize.height);

    impl.textures = std::make_unique<SdlTextures>(impl.renderer, impl.textureFormat());
    impl.drawer = std::make_unique<SdlFrameDrawer>(impl.renderer, *impl.textures);
    impl.drawer->setCopyAxisAlignedQuads(impl.software);

    if (options.audio) {
        // Headless runs (tests, scripts) must not need a sound card.
        if (options.video == Video::Offscreen && !std::getenv("SDL_AUDIODRIVER"))
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        AudioEngine::setInstance(SdlAudioEngine::create());
    }
    return backend;
}

const char* SdlBackend::name() const
{
    return impl->options.video == Video::Offscreen ? "sdl-offscreen" : "sdl-window";
}

Size SdlBackend::frameSize() const
{
    return impl->options.frameSize;
}

double SdlBackend::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - impl->start).count();
}

bool SdlBackend::pollEvents(Director& director)
{
    if (director.getFrameSize() != impl->options.frameSize)
        director.setFrameSize(impl->options.frameSize);
    if (!impl->eventsStarted && !impl->videoStarted)
        return true;

    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            keepRunning = false;
            continue;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            director.invalidateFrame();   // the textures and the frame drawn are lost
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // Uncovered, resized, shown again, in full screen or out: what the window holds may no
            // longer be the frame drawn. Window events are rare; each one has the next frame drawn.
            director.invalidateFrame();
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:   // a browser's tab put away
                impl->goBackground(director);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                impl->goForeground();
                break;
            default:
                break;
            }
            continue;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
            toggleFullscreen();
            continue;
        }
        impl->input.handle(event, director, impl->options.frameSize);
    }
    return keepRunning;
}

void SdlBackend::render(const RenderQueue& frame, const Director& director)
{
    impl->catchUp();
    impl->lastMapping = PixelMapping::of(director, impl->options.frameSize);
    impl->drawFrame(frame);
    SDL_RenderPresent(impl->renderer);
    ++impl->framesPresented;
    impl->textures->returnReleasedMemory();
    impl->pace(director.getAnimationInterval(), true);
}

void SdlBackend::keepFrame(const Director& director)
{
    impl->catchUp();
    impl->pace(director.getAnimationInterval(), false);
}

unsigned long SdlBackend::presentedFrames() const
{
    return impl->framesPresented;
}

bool SdlBackend::saveScreenshot(const std::string& path)
{
    SDL_Surface* shot = nullptr;
    if (impl->offscreen) {
        SDL_RenderFlush(impl->renderer);
        shot = SDL_ConvertSurfaceFormat(impl->offscreen, SDL_PIXELFORMAT_RGBA32, 0);
    } else {
        // A window's back buffer is gone after presenting: draw the last frame again and read it back
        // before it is shown.
        Director* director = Director::getInstanceIfAny();
        if (director)
            impl->drawFrame(director->getLastFrame());
        shot = impl->readWindowFrame();
        if (!shot)
            return false;
    }
    if (!shot) {
        log("cannot copy the frame for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool saved = savePngFile(shot, path);
    SDL_FreeSurface(shot);
    return saved;
}

unsigned SdlBackend::lastDrawCalls() const
{
    return impl->drawCalls;
}

std::string SdlBackend::rendererName() const
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl->renderer, &info) == 0 ? info.name : "unknown";
}

void SdlBackend::toggleFullscreen()
{
    if (!impl->window)
        return;
    const bool full = (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(impl->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("cannot switch full screen: %s", SDL_GetError());
}

void SdlBackend::setFocusCallbacks(void (*onBackground)(), void (*onForeground)())
{
    impl->onBackground = onBackground;
    impl->onForeground = onForeground;
}

bool SdlBackend::isSoftwareRenderer() const
{
    return impl->software;
}

void SdlBackend::setCopyAxisAlignedQuads(bool enabled)
{
    if (impl->software)
        impl->drawer->setCopyAxisAlignedQuads(enabled);
}

SDL_Renderer* SdlBackend::sdlRenderer() const
{
    return impl->renderer;
}

SDL_Surface* SdlBackend::offscreenSurface() const
{
    if (impl->offscreen)
        SDL_RenderFlush(impl->renderer);
    return impl->offscreen;
}

} // namespace engine
