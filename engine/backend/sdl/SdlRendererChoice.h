#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// Which renderer a window gets (SdlBackend::Options::renderer).
enum class RendererChoice { Auto, Software, Accelerated };

// True when the OpenGL renderer string names a software rasteriser (Mesa's llvmpipe, softpipe,
// swrast, or any "Software" renderer): there SDL's own software renderer is several times faster.
bool isSoftwareRasteriser(const std::string& glRenderer);

// The choice after the application's <prefix>_RENDERER environment variable (AppIdentity: "software"
// or "accelerated"), which overrides Auto so a user can force either without a rebuild.
RendererChoice applyRendererEnvironment(RendererChoice requested);

// Makes the window's renderer. Auto tries the accelerated renderer and keeps it only when its GL is a
// real GPU; Software and Accelerated force one (Accelerated falls back to software when it cannot be
// made). One log line names the renderer chosen and why. Null when no renderer can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice, bool vsync);

} // namespace engine
