#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class AudioEngine;
class Director;
class RenderQueue;

// What the engine needs from the machine: a surface to draw the frame on, input, time and sound.
// Backends live in engine/backend/<name>/.
class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* name() const = 0;
    // Size of the drawing surface in pixels.
    virtual Size frameSize() const = 0;
    // Seconds from an arbitrary start; the director takes frame times from it.
    virtual double now() const = 0;
    // True when every frame must advance exactly the animation interval (the null backend).
    virtual bool wantsFixedStep() const = 0;
    // Delivers window and input events that arrived since the last call (touches to the director's
    // touch dispatcher in design points, keys to its keypad dispatcher). Answers false when the user
    // asked to quit.
    virtual bool pollEvents(Director& director) = 0;
    // Draws the frame and presents it. The view maps design points to pixels with the director's
    // scale and visible origin.
    virtual void render(const RenderQueue& frame, const Director& director) = 0;
    // Called instead of render() when the frame would be the one shown: nothing is drawn or
    // presented. A backend that paces its frames waits here until the next one is due.
    virtual void keepFrame(const Director& director) { (void)director; }
    // Saves the last rendered frame as PNG; false when the backend draws nothing or the write fails.
    virtual bool saveScreenshot(const std::string& path) { (void)path; return false; }
    // Renderer calls of the last frame (for the statistics and the benchmarks).
    virtual unsigned lastDrawCalls() const { return 0; }
};

} // namespace engine
