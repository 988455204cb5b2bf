#include "framework/ui/AUIButton.h"

#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Sprite.h"

namespace {

// How long the pressed image stays after the finger lifts, so a quick tap is still seen.
constexpr float kRestoreDelay = 0.15f;

} // namespace

AUIButton* AUIButton::create(const char* normalImage, const char* pressedImage,
                             const engine::Callback& pressedHandler)
{
    return engine::createInitialised<AUIButton>(&AUIButton::initWithImage, normalImage, pressedImage, pressedHandler);
}

AUIButton::~AUIButton()
{
    releaseHandlers();
    engine::releaseAndClear(normalSprite);
    engine::releaseAndClear(pressedSprite);
}

bool AUIButton::initWithImage(const char* normalImage, const char* pressedImage,
                              const engine::Callback& handler)
{
    if (!engine::Node::init() || normalImage == nullptr || pressedImage == nullptr)
        return false;
    setAnchorPoint(engine::Point(0.5f, 0.5f));

    engine::Sprite* normal = engine::Sprite::create(normalImage);
    engine::Sprite* pressedImageSprite = engine::Sprite::create(pressedImage);
    if (normal == nullptr || pressedImageSprite == nullptr)
        return false;

    const engine::Size size = normal->getContentSize();
    setContentSize(size);
    const engine::Point centre(size.width / 2, size.height / 2);
    normal->setPosition(centre);
    replaceRetainedChild(normalSprite, normal);

    pressedImageSprite->setVisible(false);
    pressedImageSprite->setPosition(centre);
    replaceRetainedChild(pressedSprite, pressedImageSprite);

    assignHandler(pressedHandler, handler);

    setTouchEnabled(true);
    setTouchMode(engine::TouchMode::OneByOne);
    return true;
}

bool AUIButton::setPressedUpHandler(const engine::Callback& handler)
{
    releaseHandler(pressedUpHandler);
    if (!handler.isSet())
        return false;
    assignHandler(pressedUpHandler, handler);
    return true;
}

void AUIButton::releaseHandlers()
{
    releaseHandler(pressedHandler);
    releaseHandler(pressedUpHandler);
}

void AUIButton::setTouchEnabledButton(bool enabled)
{
    touchEnabledButton = enabled;
}

bool AUIButton::isTouchEnabledButton() const
{
    return touchEnabledButton;
}

void AUIButton::setOpacity(std::uint8_t value)
{
    if (normalSprite != nullptr)
        normalSprite->setOpacity(value);
    if (pressedSprite != nullptr)
        pressedSprite->setOpacity(value);
}

std::uint8_t AUIButton::getOpacity() const
{
    return normalSprite != nullptr ? normalSprite->getOpacity() : engine::Node::getOpacity();
}

void AUIButton::showPressed(bool show)
{
    if (pressedSprite != nullptr)
        pressedSprite->setVisible(show);
    if (normalSprite != nullptr)
        normalSprite->setVisible(!show);
}

void AUIButton::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const
{
    if (isTouchEnabled() && isTouchEnabledButton() && normalSprite)
        targets.push_back(engine::TouchTarget{engine::worldBox(normalSprite)});
}

bool AUIButton::onTouchBegan(engine::Touch* touch)
{
    if (!isTouchAcceptable(touch, touchEnabledButton) || normalSprite == nullptr)
        return false;
    const engine::Point local = convertTouchToNodeSpace(touch);
    // The normal image's box is the hit area, also while the pressed image is showing.
    if (pressed || !normalSprite->getBoundingBox().containsPoint(local))
        return false;

    pressed = true;
    touchId = touch->getID();
    stopAllActions();  // a restore still pending from the last tap must not undo this press
    showPressed(true);

    retain();  // the handler may take the button off the stage
    invokeHandler(pressedHandler);
    release();
    return true;
}

void AUIButton::onTouchMoved(engine::Touch*)
{
    // The button stays pressed while the finger wanders: the release decides.
}

void AUIButton::onTouchEnded(engine::Touch* touch)
{
    touchEnded(touch);
}

void AUIButton::onTouchCancelled(engine::Touch* touch)
{
    touchEnded(touch);
}

void AUIButton::touchEnded(engine::Touch* touch)
{
    if (touch == nullptr || !pressed || touch->getID() != touchId)
        return;
    pressed = false;

    retain();  // the handler may take the button off the stage
    invokeHandler(pressedUpHandler);
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kRestoreDelay),
        engine::CallFunc::create(engine::Callback(this, &AUIButton::onPressedUp)),
    }));
    release();
}

void AUIButton::onPressedUp()
{
    showPressed(false);
}

void AUIButton::onExit()
{
    AUIBaseButton::onExit();
    // A press whose touch never came back (the button left the stage under the finger) would
    // otherwise keep the button pressed and deaf to every later touch.
    if (pressed) {
        pressed = false;
        showPressed(false);
    }
}
