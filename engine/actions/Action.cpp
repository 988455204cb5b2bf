#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target_)
{
    originalTarget = target = target_;
}

void Action::stop()
{
    target = nullptr;
}

bool FiniteTimeAction::initWithDuration(float duration_)
{
    duration = std::isfinite(duration_) && duration_ > 0 ? duration_ : 0;
    return true;
}

void FiniteTimeAction::startWithTarget(Node* target_)
{
    Action::startWithTarget(target_);
    elapsed = 0;
    firstStep = true;
}

bool FiniteTimeAction::isDone() const
{
    return !firstStep && elapsed >= duration - kTimeEpsilon;
}

float FiniteTimeAction::leftover() const
{
    return isDone() ? static_cast<float>(std::max(0.0, elapsed - duration)) : 0.0f;
}

// The first step already counts its dt, so an action started before a frame has advanced by that
// frame's dt when the frame ends.
float FiniteTimeAction::step(float dt)
{
    firstStep = false;
    elapsed += std::max(0.0f, dt);
    const float t = isDone() ? 1.0f : static_cast<float>(elapsed / duration);
    update(t);
    return leftover();
}

} // namespace engine
