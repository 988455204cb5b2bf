/*
 * Scales a node from its scale at the start to an end, each axis on its own. The relative kind
 * shares the update and works out its end anew at each start.
 */
#include "engine/actions/ScaleActions.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration_, float scaleX, float scaleY)
{
    endX = scaleX;
    endY = scaleY;
    return initWithDuration(duration_);
}

void ScaleTo::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    startX = target_->getScaleX();
    startY = target_->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!target)
        return;
    target->setScaleX(startX + (endX - startX) * t);
    target->setScaleY(startY + (endY - startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    ScaleBy* action = createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
    // The factors need their own fields because the end scale that init filled is overwritten at
    // each start.
    action->byX = scaleX;
    action->byY = scaleY;
    return action;
}

void ScaleBy::startWithTarget(Node* target_)
{
    // Must run first: the end is derived from the start scale it reads.
    ScaleTo::startWithTarget(target_);
    // Scale 2 with factor 1.5 ends at 3, and a second run at 4.5.
    endX = startX * byX;
    endY = startY * byY;
}

} // namespace engine
