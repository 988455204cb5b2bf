/*
 * Bends normalised time on its way to an inner action. The wrapper copies the inner duration and
 * starts and stops the inner action along with itself; in between, update hands it only the curved
 * time.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

EaseRateAction::~EaseRateAction()
{
    releaseAndClear(inner);
}

bool EaseRateAction::init(FiniteTimeAction* inner_, float rate_)
{
    if (!inner_)
        return false;
    assignRetained(inner, inner_);
    rate = rate_;
    return initWithDuration(inner_->getDuration());
}

void EaseRateAction::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    inner->startWithTarget(target_);
}

void EaseRateAction::stop()
{
    // An inner action without a target is not running, so there is nothing to stop.
    if (inner->getTarget())
        inner->stop();
    FiniteTimeAction::stop();
}

void EaseRateAction::update(float t)
{
    inner->update(ease(t));
}

EaseIn* EaseIn::create(FiniteTimeAction* inner, float rate)
{
    return createAutoreleased<EaseIn>(inner, rate);
}

float EaseIn::ease(float t) const
{
    return std::pow(t, rate);
}

EaseOut* EaseOut::create(FiniteTimeAction* inner, float rate)
{
    return createAutoreleased<EaseOut>(inner, rate);
}

float EaseOut::ease(float t) const
{
    // With rate 2, t = 0.25 gives 0.5: fast first, then slowing.
    return std::pow(t, 1 / rate);
}

EaseInOut* EaseInOut::create(FiniteTimeAction* inner, float rate)
{
    return createAutoreleased<EaseInOut>(inner, rate);
}

float EaseInOut::ease(float t) const
{
    if (t < 0.5f)
        return std::pow(2 * t, rate) / 2;
    // With rate 2, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return 1 - std::pow(2 - 2 * t, rate) / 2;
}

} // namespace engine
