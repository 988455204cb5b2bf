#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* inner)
{
    return createAutoreleased<RepeatForever>(inner);
}

RepeatForever::~RepeatForever()
{
    releaseAndClear(inner);
}

bool RepeatForever::init(FiniteTimeAction* inner_)
{
    if (!inner_)
        return false;
    assignRetained(inner, inner_);
    return true;
}

void RepeatForever::startWithTarget(Node* target_)
{
    Action::startWithTarget(target_);
    inner->startWithTarget(target_);
}

void RepeatForever::stop()
{
    if (inner->getTarget())
        inner->stop();
    Action::stop();
}

float RepeatForever::step(float dt)
{
    // An inner action without duration would finish again and again within one step; it gets one
    // pass per frame instead.
    const bool instantaneous = inner->getDuration() <= FiniteTimeAction::kTimeEpsilon;
    double remaining = dt > 0 ? dt : 0;
    for (;;) {
        remaining = inner->step(static_cast<float>(remaining));
        if (!target || !inner->isDone())
            return 0;
        inner->stop();
        inner->startWithTarget(target);
        if (instantaneous || remaining <= 0)
            return 0;
    }
}

} // namespace engine
