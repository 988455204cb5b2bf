/*
 * Keeps the layer's place in the touch and keypad dispatchers in step with its settings and with
 * whether it is running. Outside the running scene the setters only record their value; onEnter()
 * registers with what was recorded and onExit() takes the layer out again. While it runs, a change
 * of mode, priority or swallowing removes the delegate and adds it afresh, since those values are
 * handed over at registration.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer::Layer() = default;

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    return initCoveringTheWindow();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled == enabled)
        return;
    // Stored before the running check, so that a layer enabled before it enters is registered by
    // onEnter().
    touchEnabled = enabled;
    if (!running)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode == mode)
        return;
    // The field must change before the layer registers again, because
    // registerWithTouchDispatcher() reads it.
    touchMode = mode;
    if (touchEnabled && running) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority == priority)
        return;
    touchPriority = priority;
    if (touchEnabled && running) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches == swallows)
        return;
    swallowsTouches = swallows;
    // Registration in all-at-once mode passes no swallow flag, so there is nothing to renew; the
    // stored value is used once the mode becomes one by one.
    if (touchEnabled && running && touchMode == TouchMode::OneByOne) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (touchMode == TouchMode::OneByOne)
        dispatcher->addTargetedDelegate(this, touchPriority, swallowsTouches);
    else
        dispatcher->addStandardDelegate(this, touchPriority);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (keypadEnabled == enabled)
        return;
    keypadEnabled = enabled;
    if (!running)
        return;
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        dispatcher->addDelegate(this);
    else
        dispatcher->removeDelegate(this);
}

// The layer registers before its children enter, so among equal priorities a parent layer is asked
// before the layers inside it.
void Layer::onEnter()
{
    if (touchEnabled)
        registerWithTouchDispatcher();
    if (keypadEnabled)
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    Director* director = Director::getInstance();
    // The flag tells whether there is a registration to undo: disabling touches while running has
    // already removed the delegate.
    if (touchEnabled)
        director->getTouchDispatcher()->removeDelegate(this);
    if (keypadEnabled)
        director->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

} // namespace engine
