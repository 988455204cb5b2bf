#pragma once

#include <cstdint>

#include "framework/ui/AUIBaseButton.h"

namespace engine {
class Sprite;
}

// A two-state button: every touch that begins on the image currently shown flips the state and
// then calls the toggle handler, which reads the new state with isOn(). The handler takes the button
// (as AUIBaseButton*) and its target is retained. Moving and lifting the finger do nothing.
class AUIToggleButton : public AUIBaseButton {
public:
    static AUIToggleButton* create(const char* onImage, const char* offImage,
                                   const engine::Callback& toggleHandler);
    template <class T, class U, class Arg>
    static AUIToggleButton* create(const char* onImage, const char* offImage, T* target,
                                   void (U::*handler)(Arg*))
    {
        return create(onImage, offImage, makeHandler(target, handler));
    }
    ~AUIToggleButton() override;

    bool initWithImage(const char* onImage, const char* offImage, const engine::Callback& toggleHandler);

    bool isOn() const { return on; }
    // Sets the state and the image shown; the handler is not called.
    void setToggleOn(bool value);

    virtual void setTouchEnabledButton(bool enabled);
    virtual bool isTouchEnabledButton() const;
    void setOpacity(std::uint8_t opacity) override;

    engine::Sprite* getOnSprite() const { return onSprite; }
    engine::Sprite* getOffSprite() const { return offSprite; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

protected:
    AUIToggleButton() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);
    void releaseHandlers() override;

private:
    void showState();

    engine::Sprite* offSprite = nullptr;
    engine::Sprite* onSprite = nullptr;
    engine::Callback toggleHandler;
    bool on = false;
    bool touchEnabledButton = true;
};
