/*
 * Moves a node in a straight line. Both kinds share one update and differ in how delta is fixed at
 * the start.
 */
#include "engine/actions/MoveActions.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& to)
{
    return createAutoreleased<MoveTo>(duration, to);
}

bool MoveTo::init(float duration_, const Point& to_)
{
    to = to_;
    return initWithDuration(duration_);
}

void MoveTo::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    from = target_->getPosition();
    delta = to - from;
}

void MoveTo::update(float t)
{
    if (target)
        target->setPosition(from + delta * t);
}

MoveBy* MoveBy::create(float duration, const Point& by)
{
    return createAutoreleased<MoveBy>(duration, by);
}

bool MoveBy::init(float duration_, const Point& by_)
{
    by = by_;
    return initWithDuration(duration_);
}

void MoveBy::startWithTarget(Node* target_)
{
    // Bypasses MoveTo's start, which would work out delta from an end point that is never set
    // here.
    FiniteTimeAction::startWithTarget(target_);
    from = target_->getPosition();
    // From (10, 0) by (5, 0) ends at (15, 0); a second run ends at (20, 0).
    delta = by;
}

} // namespace engine
