/*
 * Actions that do their whole work in one update and ignore the time passed in. The callback
 * action also keeps a flag, so further updates in the same run do nothing.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

template <class T>
T* createInstant()
{
    T* action = new T();  // no duration: done after its first step
    action->autorelease();
    return action;
}

} // namespace

CallFunc* CallFunc::create(const Callback& callback)
{
    return createAutoreleased<CallFunc>(callback);
}

CallFunc::~CallFunc()
{
    // Balances the retain in init; a callback without a target object has nothing to release.
    if (Ref* owner = callback.getTarget())
        owner->release();
}

bool CallFunc::init(const Callback& callback_)
{
    callback = callback_;
    if (Ref* owner = callback.getTarget())
        owner->retain();  // the object the callback calls must outlive the action
    return initWithDuration(0);
}

void CallFunc::startWithTarget(Node* target_)
{
    FiniteTimeAction::startWithTarget(target_);
    // Cleared at each start, so a repeated action calls again on every pass.
    called = false;
}

void CallFunc::update(float)
{
    if (called)
        return;
    // Set before the call, so an update reached from inside the callback cannot call it again.
    called = true;
    callback(target);
}

Show* Show::create()
{
    return createInstant<Show>();
}

void Show::update(float)
{
    if (target)
        target->setVisible(true);
}

Hide* Hide::create()
{
    return createInstant<Hide>();
}

void Hide::update(float)
{
    if (target)
        target->setVisible(false);
}

Place* Place::create(const Point& position)
{
    Place* action = createInstant<Place>();
    // Filled in afterwards because the shared helper passes no arguments.
    action->position = position;
    return action;
}

void Place::update(float)
{
    if (target)
        target->setPosition(position);
}

RemoveSelf* RemoveSelf::create()
{
    return createInstant<RemoveSelf>();
}

void RemoveSelf::update(float)
{
    if (target)
        target->removeFromParent(true);
}

} // namespace engine
