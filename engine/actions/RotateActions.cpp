#include <cmath>

#include "engine/actions/RotateActions.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration_, float degrees)
{
    to = degrees;
    return initWithDuration(duration_);
}

// Turns by the shortest angle and ends exactly on the angle asked for; the start is taken as the
// equal angle (modulo 360) that lies within half a turn of it.
void RotateTo::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    float turn = std::fmod(to - target_->getRotation(), 360.0f);
    if (turn > 180)
        turn -= 360;
    else if (turn < -180)
        turn += 360;
    delta = turn;
    from = to - turn;
}

void RotateTo::update(float t)
{
    if (target)
        target->setRotation(t >= 1 ? to : from + delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration_, float degrees)
{
    by = degrees;
    return initWithDuration(duration_);
}

void RotateBy::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    from = target_->getRotation();
}

void RotateBy::update(float t)
{
    if (target)
        target->setRotation(from + by * t);
}

} // namespace engine
