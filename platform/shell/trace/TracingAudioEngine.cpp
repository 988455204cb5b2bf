/*
 * Tells the listener the kind and file of a play before the wrapped player gets the call; an empty
 * listener is skipped, and playEffect returns the player's own id.
 */
#include "platform/shell/trace/TracingAudioEngine.h"

#include <utility>

namespace shell {

TracingAudioEngine::TracingAudioEngine(std::unique_ptr<engine::AudioEngine> inner, Listener listener_)
    : player(std::move(inner)), listener(std::move(listener_))
{
}

void TracingAudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    if (listener)
        listener(Kind::Music, file);
    player->playBackgroundMusic(file, loop);
}

unsigned TracingAudioEngine::playEffect(const std::string& file, bool loop)
{
    if (listener)
        listener(Kind::Effect, file);
    return player->playEffect(file, loop);
}

} // namespace shell
