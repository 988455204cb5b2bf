/*
 * Runs the director without a display: pollEvents moves the clock by the director's delta and
 * hands over the queued input, and render only counts the triangle commands.
 */
#include "engine/backend/null/NullBackend.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"

namespace engine {

NullBackend::NullBackend(const Size& frameSize_) : size(frameSize_)
{
    auto player = std::make_unique<RecordingAudioEngine>();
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
    // Only the addresses are compared, so a player that has been replaced is never touched through
    // the old pointer.
    return AudioEngine::getInstance() == recordingAudio ? recordingAudio : nullptr;
}

bool NullBackend::pollEvents(Director& director)
{
    // Advanced before delivery, so input handlers already see the new time.
    clock += director.getDeltaTime();
    return inputs.deliver(director);
}

void NullBackend::render(const RenderQueue& frame, const Director&)
{
    drawCalls = 0;
    for (const DrawCommand& command : frame.commands())
        if (command.kind == DrawCommand::Kind::Triangles)
            ++drawCalls;
}

} // namespace engine
