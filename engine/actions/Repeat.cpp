/*
 * Plays one inner action a set number of times by stopping and restarting it. Frame time comes in
 * through step and normalised time through update; both feed the same loop, which counts finished
 * passes.
 */
#include <algorithm>

#include "engine/actions/Repeat.h"
#include "engine/actions/ForwardInTime.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times)
{
    return createAutoreleased<Repeat>(inner, times);
}

Repeat::~Repeat()
{
    releaseAndClear(inner);
}

bool Repeat::init(FiniteTimeAction* inner_, unsigned times_)
{
    if (!inner_)
        return false;
    assignRetained(inner, inner_);
    times = times_;
    return initWithDuration(inner_->getDuration() * static_cast<float>(times_));
}

void Repeat::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    completed = 0;
    if (times > 0)
        inner->startWithTarget(target_);
}

void Repeat::stop()
{
    // After the last pass the inner action has already been stopped.
    if (completed < times && inner->getTarget())
        inner->stop();
    FiniteTimeAction::stop();
}

bool Repeat::isDone() const
{
    // Even with times 0, one step must come first.
    return !firstStep && completed >= times;
}

float Repeat::step(float dt)
{
    firstStep = false;
    elapsed += std::max(0.0f, dt);
    return advance(std::max(0.0f, dt));
}

// Each pass restarts the inner action with what the previous pass left over.
float Repeat::advance(double dt)
{
    double remaining = dt;
    while (completed < times) {
        // With passes of 0.5 s, a step of 1.2 s ends two and gives the third 0.2 s.
        remaining = inner->step(static_cast<float>(remaining));
        // The inner step may have stopped this action, so nothing below may run.
        if (!target)
            return 0;
        if (!inner->isDone())
            return 0;
        inner->stop();
        ++completed;
        if (completed < times)
            inner->startWithTarget(target);
    }
    return static_cast<float>(remaining);
}

void Repeat::update(float t)
{
    firstStep = false;
    advance(forwardTo(t, elapsed, duration));
}

} // namespace engine
