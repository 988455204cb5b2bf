/*
 * Ties a button's place in the touch dispatch to two conditions, its enabled flag and being on
 * stage, and manages the references held on handler targets. Whichever condition changes last does
 * the registering: setTouchEnabled acts at once on a running node, while onEnter and onExit act on
 * the stored flag. Subclasses store handlers through assignHandler and fire them through
 * invokeHandler, which relies on the target that assignHandler retained.
 */
#include "framework/ui/AUIBaseButton.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

AUIBaseButton::~AUIBaseButton() = default;

void AUIBaseButton::setTouchEnabled(bool enabled)
{
    // An unchanged flag stops here, so a repeated enable can't add the same delegate twice.
    if (enabled == touchEnabled)
        return;
    touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        removeFromTouchDispatcher();
}

void AUIBaseButton::setTouchMode(engine::TouchMode mode)
{
    if (mode == touchMode)
        return;
    touchMode = mode;
    // On stage this pair removes the old registration and adds one for the new mode; off stage it
    // only flips the flag and back.
    if (touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void AUIBaseButton::registerWithTouchDispatcher()
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (touchMode == engine::TouchMode::OneByOne)
        dispatcher->addTargetedDelegate(this, touchPriority, true);
    else
        dispatcher->addStandardDelegate(this, 0);
}

void AUIBaseButton::removeFromTouchDispatcher()
{
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void AUIBaseButton::onEnter()
{
    if (touchEnabled)
        registerWithTouchDispatcher();
    engine::Node::onEnter();
}

void AUIBaseButton::onExit()
{
    if (touchEnabled)
        removeFromTouchDispatcher();
    engine::Node::onExit();
}

void AUIBaseButton::cleanup()
{
    releaseHandlers();
    engine::Node::cleanup();
}

bool AUIBaseButton::isTouchAcceptable(const engine::Touch* touch, bool buttonEnabled) const
{
    if (!isVisible() || touch == nullptr || !buttonEnabled)
        return false;
    // Visibility is stored per node: a button under a hidden parent still reports itself visible,
    // so the whole chain is walked.
    for (const engine::Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible())
            return false;
    }
    return true;
}

void AUIBaseButton::assignHandler(engine::Callback& slot, const engine::Callback& handler)
{
    // A handler without a target counts as empty and just clears the slot.
    engine::Ref* target = handler.isSet() ? handler.getTarget() : nullptr;
    if (target != nullptr)
        target->retain();
    releaseHandler(slot);
    slot = target != nullptr ? handler : engine::Callback();
}

void AUIBaseButton::releaseHandler(engine::Callback& slot)
{
    // The slot is emptied before the release, because that release may destroy the target and run
    // code that looks at the slot again.
    engine::Ref* old = slot.getTarget();
    slot = engine::Callback();
    if (old != nullptr)
        old->release();
}

void AUIBaseButton::invokeHandler(const engine::Callback& handler)
{
    if (!handler.isSet())
        return;
    const engine::Callback call = handler;
    engine::Ref* target = call.getTarget();
    target->retain();
    call(this);
    target->release();
}

bool AUIBaseButton::onTouchBegan(engine::Touch*)
{
    return false;
}

void AUIBaseButton::onTouchMoved(engine::Touch*) {}
void AUIBaseButton::onTouchEnded(engine::Touch*) {}
void AUIBaseButton::onTouchCancelled(engine::Touch*) {}
void AUIBaseButton::onTouchesBegan(const engine::TouchSet&) {}
void AUIBaseButton::onTouchesMoved(const engine::TouchSet&) {}
void AUIBaseButton::onTouchesEnded(const engine::TouchSet&) {}
void AUIBaseButton::onTouchesCancelled(const engine::TouchSet&) {}
