#pragma once

#include <cstdint>

#include <vector>

#include "engine/input/TouchTargets.h"
#include "framework/ui/AUIBaseButton.h"

namespace engine {
class Sprite;
}

// A push button with a normal and a pressed image. A touch that begins on the normal image is
// claimed and swallowed: the pressed image shows and the pressed handler is called. When that same
// touch ends or is cancelled, wherever the finger is, the pressed-up handler is called and the normal
// image comes back 0.15 s later. Handlers take the button (as AUIBaseButton*) and their targets are
// retained.
class AUIButton : public AUIBaseButton, public engine::TouchTargetSource {
public:
    static AUIButton* create(const char* normalImage, const char* pressedImage,
                             const engine::Callback& pressedHandler);
    template <class T, class U, class Arg>
    static AUIButton* create(const char* normalImage, const char* pressedImage, T* target,
                             void (U::*handler)(Arg*))
    {
        return create(normalImage, pressedImage, makeHandler(target, handler));
    }
    ~AUIButton() override;

    bool initWithImage(const char* normalImage, const char* pressedImage,
                       const engine::Callback& pressedHandler);

    // Replaces the pressed-up handler; an empty handler (null target or function) answers false and
    // leaves the button without one.
    bool setPressedUpHandler(const engine::Callback& handler);
    template <class T, class U, class Arg>
    bool setPressedUpHandler(T* target, void (U::*handler)(Arg*))
    {
        return setPressedUpHandler(makeHandler(target, handler));
    }

    virtual void setTouchEnabledButton(bool enabled);
    virtual bool isTouchEnabledButton() const;
    // The normal image's box, while the button takes touches.
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override;

    bool isPressed() const { return pressed; }
    int getTouchId() const { return touchId; }
    engine::Sprite* getNormalSprite() const { return normalSprite; }
    engine::Sprite* getPressedSprite() const { return pressedSprite; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

    // The common end of the tracked touch, for ended and cancelled alike.
    void touchEnded(engine::Touch* touch);
    // Shows the normal image again.
    void onPressedUp();

protected:
    AUIButton() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);
    void releaseHandlers() override;

private:
    void showPressed(bool show);

    engine::Sprite* normalSprite = nullptr;
    engine::Sprite* pressedSprite = nullptr;
    engine::Callback pressedHandler;
    engine::Callback pressedUpHandler;
    bool pressed = false;
    int touchId = 0;
    bool touchEnabledButton = true;
};
