// A GLES 2.0 context on a pbuffer of Mesa's surfaceless EGL, made current for the tests.
#include "egl/EglPbuffer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>

namespace egltest {

namespace {

// One display and one context at a time, for the whole process.
EGLDisplay display = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext context = EGL_NO_CONTEXT;

// Opens the display on first use and keeps it: destroy() leaves it initialised, so later calls
// return at once. A failure resets it to EGL_NO_DISPLAY, so the next call tries afresh, and puts
// the reason in `why`.
bool openDisplay(std::string& why)
{
    if (display != EGL_NO_DISPLAY)
        return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        why = "EGL offers no eglGetPlatformDisplayEXT";
        return false;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = "the surfaceless EGL display cannot be initialised";
        display = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

} // namespace

// Any earlier context goes first, even one made through another EglPbuffer, because surface and
// context are shared by the whole process. The size is kept for read().
bool EglPbuffer::make(int width_, int height_, bool stencil)
{
    destroy();
    width = width_;
    height = height_;
    if (!openDisplay(why))
        return false;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,  EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,      8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,     8,               EGL_ALPHA_SIZE,      8,
                                       EGL_STENCIL_SIZE,  stencil ? 8 : 0, EGL_NONE};
    // The first configuration is the one with the fewest stencil bits of those asked for.
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        why = "no RGBA 8888 pbuffer configuration";
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    // Without this attribute EGL would create a context for GLES 1.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    // Either handle may be missing here; destroy() frees whichever was made and leaves `why`
    // untouched for problem().
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        why = "the pbuffer context cannot be made current";
        destroy();
        return false;
    }
    return true;
}

// Can be called repeatedly or before any make(), since the handles are reset and a display never
// opened returns early.
void EglPbuffer::destroy()
{
    if (display == EGL_NO_DISPLAY)
        return;
    // Released before it is destroyed, because EGL keeps a context alive as long as it is current
    // on a thread.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
    context = EGL_NO_CONTEXT;
    surface = EGL_NO_SURFACE;
}

// Needs the context of the last make() to be current on the calling thread.
std::vector<std::uint8_t> EglPbuffer::read() const
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glFinish();
    // Rows are packed without padding, matching the width * 4 bytes computed for `row`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // Flips the rows: with a height of 960, output row 0 is copied from row 959 of what GL
    // returned.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return topDown;
}

} // namespace egltest
