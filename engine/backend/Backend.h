#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class AudioEngine;
class Director;
class RenderQueue;

// What the engine needs from the machine to run frames: a surface to draw the frame on, its input
// and its time. Backends live in engine/backend/<name>/.
//
// The rest of the machine is reached beside this contract, not through it:
// - sound is a contract of its own, AudioEngine (engine/audio/), installed by the host program
//   (SdlAudioEngine on SDL2_mixer, the Android host's HostAudioEngine, SilentAudioEngine, or the
//   recording one in the tests);
// - decoding uses SDL's libraries directly, on every backend, the null one included: pictures
//   through SDL_image into plain RGBA memory (engine/resources/ImageDecoder, PngFile for the
//   screenshots), text through SDL_ttf into coverage bitmaps (engine/resources/FontRenderer). They
//   need SDL's surfaces only, never a window or SDL_Init, so any backend may draw what they give.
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
