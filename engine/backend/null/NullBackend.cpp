/*
 * Drives the engine without a window or a sound device, from a simulated clock and a queue of
 * input. queueInput() stores events in frame pixels; the next pollEvents() advances the clock,
 * converts each position to design points and hands the event to the director's touch or keypad
 * dispatcher. render() draws nothing and only counts commands. The constructor also replaces the
 * global audio player, so creating a backend has an effect beyond the object itself.
 */
#include "engine/backend/null/NullBackend.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/RenderQueue.h"

namespace engine {

NullBackend::NullBackend(const Size& frameSize_) : size(frameSize_)
{
    auto player = std::make_unique<RecordingAudioEngine>();
    // Taken before the move, since ownership passes to AudioEngine on the next line.
    recordingAudio = player.get();
    AudioEngine::setInstance(std::move(player));
}

NullBackend* NullBackend::install(const Size& frameSize)
{
    auto backend = std::make_unique<NullBackend>(frameSize);
    NullBackend* raw = backend.get();
    Director::getInstance()->setBackend(std::move(backend));
    return raw;
}

RecordingAudioEngine* NullBackend::audio() const
{
    // setInstance() destroys the player it replaces, so the stored pointer is only compared here
    // and is handed out only while it is still the installed one.
    return AudioEngine::getInstance() == recordingAudio ? recordingAudio : nullptr;
}

void NullBackend::queueInput(InputKind kind, int id, const Point& pixelTopLeft)
{
    inputs.push_back(Input{kind, id, pixelTopLeft});
}

bool NullBackend::pollEvents(Director& director)
{
    // Time moves by the director's frame time and not by a real clock, so now() depends only on
    // the number and length of the polled frames.
    clock += director.getDeltaTime();

    // Input queued by a handler while this frame's input is delivered waits for the next frame.
    std::deque<Input> pending;
    // Swapping empties the queue before any handler runs, so a handler may call queueInput()
    // without disturbing the loop below.
    pending.swap(inputs);
    bool keepRunning = true;
    TouchDispatcher& touches = *director.getTouchDispatcher();
    for (const Input& input : pending) {
        const Point at = director.convertFramePixelToDesign(input.pixel);
        switch (input.kind) {
        case InputKind::Began: touches.touchBegan(input.id, at); break;
        case InputKind::Moved: touches.touchMoved(input.id, at); break;
        case InputKind::Ended: touches.touchEnded(input.id, at); break;
        case InputKind::Cancelled: touches.touchCancelled(input.id, at); break;
        case InputKind::Back: director.getKeypadDispatcher()->dispatchBack(); break;
        case InputKind::Menu: director.getKeypadDispatcher()->dispatchMenu(); break;
        // Quit only changes the result; events queued after it are still delivered in this call.
        case InputKind::Quit: keepRunning = false; break;
        }
    }
    return keepRunning;
}

void NullBackend::render(const RenderQueue& frame, const Director&)
{
    // Counts only Triangles commands, so other kinds in the queue do not add to lastDrawCalls().
    drawCalls = 0;
    for (const DrawCommand& command : frame.commands())
        if (command.kind == DrawCommand::Kind::Triangles)
            ++drawCalls;
}

} // namespace engine
