#include "engine/backend/sdl/SdlRendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GlGetString = const unsigned char* (*)(unsigned);

int driverIndex(const char* name)
{
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

// The first accelerated driver SDL offers on this machine (opengl, opengles2, ...).
int acceleratedDriverIndex()
{
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
            std::strcmp(info.name, "software") != 0)
            return i;
    }
    return -1;
}

std::string rendererName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

// The GL_RENDERER string of the renderer's current context, empty when it is not a GL renderer.
std::string glRendererString(SDL_Renderer* renderer)
{
    if (rendererName(renderer).rfind("opengl", 0) != 0)
        return "";
    const auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

SDL_Renderer* createSoftware(SDL_Window* window)
{
    // The window surface under the software renderer would otherwise be shown through an
    // accelerated renderer, which here is the same slow software GL; the system's own framebuffer
    // (X11 shared memory) is faster.
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int index = driverIndex("software");
    return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
}

// On Linux a GPU that GL can use shows a render node (/dev/dri/renderD128, ...). Without one, Mesa
// has nothing but its software rasterisers, and making a GL context only to read that costs a tenth of
// a second of start-up (llvmpipe compiles its shaders first).
bool noGpuDevice()
{
#ifdef __linux__
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && std::strcmp(forced, "0") != 0)
        return true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return false;
    }
    return true;
#else
    return false;
#endif
}

} // namespace

bool isSoftwareRasteriser(const std::string& glRenderer)
{
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software", "software"}) {
        if (glRenderer.find(name) != std::string::npos)
            return true;
    }
    return false;
}

RendererChoice applyRendererEnvironment(RendererChoice requested)
{
    const std::string variable = AppIdentity::current().variable("RENDERER");
    const char* forced = std::getenv(variable.c_str());
    if (requested != RendererChoice::Auto || !forced)
        return requested;
    if (std::strcmp(forced, "software") == 0)
        return RendererChoice::Software;
    if (std::strcmp(forced, "accelerated") == 0)
        return RendererChoice::Accelerated;
    log("%s=%s is neither software nor accelerated; choosing by itself", variable.c_str(), forced);
    return requested;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice, bool vsync)
{
    using Choice = RendererChoice;
    if (choice == Choice::Auto && noGpuDevice()) {
        SDL_Renderer* software = createSoftware(window);
        if (software) {
            log("renderer: software (no GPU device here, so the only OpenGL would be a software rasteriser)");
            return software;
        }
    }
    if (choice != Choice::Software) {
        const int index = acceleratedDriverIndex();
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        SDL_Renderer* accelerated = index >= 0 ? SDL_CreateRenderer(window, index, flags) : nullptr;
        if (accelerated) {
            const std::string gl = glRendererString(accelerated);
            if (choice == Choice::Accelerated) {
                log("renderer: %s (%s), as asked", rendererName(accelerated).c_str(), gl.c_str());
                return accelerated;
            }
            if (!isSoftwareRasteriser(gl)) {
                log("renderer: %s on %s", rendererName(accelerated).c_str(), gl.empty() ? "a GPU" : gl.c_str());
                return accelerated;
            }
            SDL_DestroyRenderer(accelerated);
            SDL_Renderer* software = createSoftware(window);
            if (software) {
                log("renderer: software (the only OpenGL here is %s, a software rasteriser)", gl.c_str());
                return software;
            }
            log("renderer: the software renderer cannot be made (%s); using %s", SDL_GetError(), gl.c_str());
            return SDL_CreateRenderer(window, index, flags);
        }
        log("no accelerated renderer (%s)", index >= 0 ? SDL_GetError() : "none offered");
    }
    SDL_Renderer* software = createSoftware(window);
    if (software)
        log("renderer: software%s", choice == Choice::Software ? ", as asked" : "");
    else
        log("cannot make a renderer for the window: %s", SDL_GetError());
    return software;
}

} // namespace engine
