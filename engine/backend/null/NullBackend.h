#pragma once

#include "engine/backend/Backend.h"
#include "engine/input/InputQueue.h"

namespace engine {

class RecordingAudioEngine;

// No window and no drawing: a fixed frame step, and input queued by the caller (tests, scripts, the
// JNI glue) in frame pixels with the origin at the top left, delivered on the next pollEvents.
// Installs a RecordingAudioEngine as the audio player.
class NullBackend : public Backend {
public:
    explicit NullBackend(const Size& frameSize = Size(720, 960));
    // Installs a NullBackend with the given frame size in the director, with the design resolution
    // 720 × 960 not yet set. Returns it (owned by the director).
    static NullBackend* install(const Size& frameSize = Size(720, 960));

    const char* name() const override { return "null"; }
    Size frameSize() const override { return size; }
    double now() const override { return clock; }
    bool wantsFixedStep() const override { return true; }
    bool pollEvents(Director& director) override;
    void render(const RenderQueue& frame, const Director& director) override;
    unsigned lastDrawCalls() const override { return drawCalls; }

    void setFrameSize(const Size& pixels) { size = pixels; }
    using InputKind = InputQueue::Kind;
    void queueInput(InputKind kind, int id = 0, const Point& pixelTopLeft = Point())
    {
        inputs.queue(kind, id, pixelTopLeft);
    }
    // The recording player this backend installed; null once another player replaced it.
    RecordingAudioEngine* audio() const;

private:
    Size size;
    double clock = 0;
    InputQueue inputs;
    unsigned drawCalls = 0;
    RecordingAudioEngine* recordingAudio = nullptr;  // owned by AudioEngine
};

} // namespace engine
