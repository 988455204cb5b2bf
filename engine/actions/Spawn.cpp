/*
 * Runs several actions side by side on one node. All start together, and each advance gives the
 * same time to those still running. One that finishes is stopped at once, and its missing target
 * then marks it as finished. Frame time and normalised time share this loop.
 */
#include <algorithm>

#include "engine/actions/Spawn.h"
#include "engine/actions/ForwardInTime.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> steps)
{
    return createWithArray(std::vector<FiniteTimeAction*>(steps));
}

Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& steps)
{
    return createAutoreleased<Spawn>(steps);
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* s : steps)
        s->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& steps_)
{
    float longest = 0;
    for (FiniteTimeAction* s : steps_) {
        if (!s)
            continue;
        // Released again in the destructor.
        s->retain();
        steps.push_back(s);
        // Steps of 1 s and 3 s make a spawn of 3 s.
        longest = std::max(longest, s->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    for (FiniteTimeAction* s : steps)
        s->startWithTarget(target_);
}

void Spawn::stop()
{
    // Steps that finished earlier have no target and are not stopped twice.
    for (FiniteTimeAction* s : steps)
        if (s->getTarget())
            s->stop();
    FiniteTimeAction::stop();
}

void Spawn::advance(double dt)
{
    for (FiniteTimeAction* s : steps) {
        if (!target)
            return;  // stopped from inside a step
        if (!s->getTarget())
            continue;  // finished earlier
        s->step(static_cast<float>(dt));
        // The target is checked again because the step itself may have stopped the whole spawn.
        if (target && s->isDone())
            s->stop();
    }
}

float Spawn::step(float dt)
{
    firstStep = false;
    elapsed += std::max(0.0f, dt);
    // On the last step everything ends together, whatever the rounding of the shorter ones.
    advance(isDone() ? static_cast<double>(duration) + 1 : std::max(0.0f, dt));
    return leftover();
}

void Spawn::update(float t)
{
    firstStep = false;
    advance(forwardTo(t, elapsed, duration));
}

} // namespace engine
