#pragma once

// Test-only: a GL ES 2.0 context of Mesa's surfaceless EGL platform on an offscreen pbuffer, current
// on the thread that made it, as Android's GLSurfaceView makes one current on its render thread.

#include <cstdint>
#include <string>
#include <vector>

namespace egltest {

class EglPbuffer {
public:
    // A new context on a width × height RGBA 8888 pbuffer (with an 8-bit stencil buffer when asked),
    // current on this thread; false with the reason in problem() when EGL cannot give it.
    bool make(int width, int height, bool stencil = true);
    // Releases and destroys the context and its surface: every GL name made in it is gone.
    void destroy();
    // The frame, RGBA, rows from the top (GL reads them from the bottom).
    std::vector<std::uint8_t> read() const;
    const std::string& problem() const { return why; }

private:
    int width = 0, height = 0;
    std::string why;
};

} // namespace egltest
