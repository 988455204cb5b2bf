/*
 * Fades a node's opacity evenly from its value at the start to a fixed end. Fading in and out only
 * preset that end.
 */
#include <cmath>

#include "engine/actions/FadeActions.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration_, std::uint8_t opacity)
{
    to = opacity;
    return initWithDuration(duration_);
}

void FadeTo::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    from = target_->getOpacity();
}

void FadeTo::update(float t)
{
    // The difference is a signed int, so fading down works: 255 to 0 at t = 0.5 gives 127.5,
    // rounded to 128.
    if (target)
        target->setOpacity(static_cast<std::uint8_t>(std::lround(from + (to - from) * t)));
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration, static_cast<std::uint8_t>(255));
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration, static_cast<std::uint8_t>(0));
}

} // namespace engine
