/*
 * Runs a button made of two sprites laid over each other, with the flag `on` deciding which is
 * visible. A touch passes the acceptance check and a hit test on the visible sprite, then
 * setToggleOn flips the flag and showState updates the sprites before the handler runs. Code that
 * calls setToggleOn directly takes the same path without the handler.
 */
#include "framework/ui/AUIToggleButton.h"

#include "engine/scene/Sprite.h"

AUIToggleButton* AUIToggleButton::create(const char* onImage, const char* offImage,
                                         const engine::Callback& toggleHandler)
{
    return engine::createInitialised<AUIToggleButton>(&AUIToggleButton::initWithImage, onImage, offImage, toggleHandler);
}

AUIToggleButton::~AUIToggleButton()
{
    // A virtual call inside a destructor runs this class's version, so an override in a derived
    // class is not reached from here.
    releaseHandlers();
    engine::releaseAndClear(offSprite);
    engine::releaseAndClear(onSprite);
}

bool AUIToggleButton::initWithImage(const char* onImage, const char* offImage,
                                    const engine::Callback& handler)
{
    if (!engine::Node::init() || onImage == nullptr || offImage == nullptr)
        return false;

    engine::Sprite* onImageSprite = engine::Sprite::create(onImage);
    engine::Sprite* offImageSprite = engine::Sprite::create(offImage);
    // Both images must load before either is swapped in, so a failed repeat keeps the earlier
    // sprites.
    if (onImageSprite == nullptr || offImageSprite == nullptr)
        return false;

    // The on image gives the button its size; callers normally place the button afterwards.
    const engine::Size size = onImageSprite->getContentSize();
    // An 80 by 40 image gives (40, 20): the middle for both sprites and, with the centred anchor,
    // a button whose lower left corner lies at the parent's origin.
    const engine::Point centre(size.width / 2, size.height / 2);
    setContentSize(size);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setPosition(centre);

    onImageSprite->setVisible(false);
    onImageSprite->setPosition(centre);
    replaceRetainedChild(onSprite, onImageSprite);

    offImageSprite->setVisible(true);
    offImageSprite->setPosition(centre);
    replaceRetainedChild(offSprite, offImageSprite);

    // Matches the visibility set above; a repeated init therefore returns to off.
    on = false;
    assignHandler(toggleHandler, handler);

    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    return true;
}

void AUIToggleButton::releaseHandlers()
{
    releaseHandler(toggleHandler);
}

void AUIToggleButton::setToggleOn(bool value)
{
    on = value;
    showState();
}

void AUIToggleButton::showState()
{
    // The null checks let the state be set before the images exist.
    if (onSprite != nullptr)
        onSprite->setVisible(on);
    if (offSprite != nullptr)
        offSprite->setVisible(!on);
}

void AUIToggleButton::setTouchEnabledButton(bool enabled)
{
    // Only a flag that onTouchBegan consults; the touch registration made during init stays as it
    // is.
    touchEnabledButton = enabled;
}

bool AUIToggleButton::isTouchEnabledButton() const
{
    return touchEnabledButton;
}

void AUIToggleButton::setOpacity(std::uint8_t value)
{
    // Kept on the node as well, so the inherited getOpacity (and fade actions starting from it)
    // report what the images show.
    engine::Node::setOpacity(value);
    if (onSprite != nullptr)
        onSprite->setOpacity(value);
    if (offSprite != nullptr)
        offSprite->setOpacity(value);
}

bool AUIToggleButton::onTouchBegan(engine::Touch* touch)
{
    if (!isTouchAcceptable(touch, touchEnabledButton) || onSprite == nullptr || offSprite == nullptr)
        return false;
    // The sprites are children of this node, so the point must be in node space to be compared
    // with their boxes.
    const engine::Point local = convertTouchToNodeSpace(touch);
    // The image that is showing is the one to hit.
    const engine::Sprite* shown = on ? onSprite : offSprite;
    if (!shown->getBoundingBox().containsPoint(local))
        return false;

    // Flipped before the handler is called, so isOn() there gives the new state.
    setToggleOn(!on);

    retain();  // the handler may take the button off the stage
    invokeHandler(toggleHandler);
    // This may destroy the button, so no member may be used after it.
    release();
    return true;
}

void AUIToggleButton::onTouchMoved(engine::Touch*) {}
void AUIToggleButton::onTouchEnded(engine::Touch*) {}
void AUIToggleButton::onTouchCancelled(engine::Touch*) {}
