#include <algorithm>

#include "engine/actions/Sequence.h"
#include "engine/actions/ForwardInTime.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps)
{
    return createWithArray(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& steps)
{
    return createAutoreleased<Sequence>(steps);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* s : steps)
        s->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& steps_)
{
    float total = 0;
    for (FiniteTimeAction* s : steps_) {
        if (!s)
            continue;
        s->retain();
        steps.push_back(s);
        total += s->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    current = 0;
    started = false;
}

void Sequence::stop()
{
    if (started && current < steps.size())
        steps[current]->stop();
    started = false;
    FiniteTimeAction::stop();
}

bool Sequence::isDone() const
{
    return !firstStep && current >= steps.size();
}

float Sequence::step(float dt)
{
    firstStep = false;
    elapsed += std::max(0.0f, dt);
    return advance(std::max(0.0f, dt));
}

// Gives `dt` to the current step; what a finished step leaves over goes on to the next one, so
// several steps can end within one frame.
float Sequence::advance(double dt)
{
    double remaining = dt;
    while (current < steps.size()) {
        FiniteTimeAction* s = steps[current];
        if (!started) {
            s->startWithTarget(target);
            started = true;
        }
        remaining = s->step(static_cast<float>(remaining));
        if (!target)
            return 0;  // stopped from inside the step (a callback stopped the node's actions)
        if (!s->isDone())
            return 0;
        s->stop();
        started = false;
        ++current;
    }
    return static_cast<float>(remaining);
}

void Sequence::update(float t)
{
    firstStep = false;
    advance(forwardTo(t, elapsed, duration));
}

} // namespace engine
