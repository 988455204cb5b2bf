#pragma once

#include "engine/core/Callback.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

// The registration machinery shared by the framework's buttons. A button is a plain node that adds
// itself to the engine's touch dispatch exactly while it is enabled and on stage, so it takes touches
// without a menu or a touch layer above it. This class declines every touch itself; the concrete
// buttons decide what to claim.
class AUIBaseButton : public engine::Node, public engine::TouchDelegate {
public:
    ~AUIBaseButton() override;

    // Stores the flag; while the node is on stage, enabling registers the button with the touch
    // dispatch and disabling removes it. Off stage only the flag changes.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }

    // Stores the mode; an enabled button re-registers at once so the new mode takes effect.
    void setTouchMode(engine::TouchMode mode);
    engine::TouchMode getTouchMode() const { return touchMode; }
    int getTouchPriority() const { return touchPriority; }

    // One by one: a targeted, swallowing delegate at `touchPriority`. All at once: a standard
    // delegate at priority 0.
    void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    // A button that is thrown away (removed with clean-up, or torn down with its scene) lets go of
    // its handler targets. The target is usually the layer that owns the button, so holding it on
    // would keep both alive forever.
    void cleanup() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;
    void onTouchesCancelled(const engine::TouchSet& touches) override;

protected:
    AUIBaseButton() = default;

    // The first steps of accepting a touch, common to every button: the touch exists, the button
    // and every ancestor are visible, and the button's own switch lets touches in.
    bool isTouchAcceptable(const engine::Touch* touch, bool buttonEnabled) const;

    // Handlers keep their target alive: the new target is retained before the old one is released.
    static void assignHandler(engine::Callback& slot, const engine::Callback& handler);
    static void releaseHandler(engine::Callback& slot);
    // Calls a handler with this button. The handler may replace itself or drop its target while it
    // runs, so a copy is called and its target is held for the call.
    void invokeHandler(const engine::Callback& handler);
    // Drops the handlers' targets; called on clean-up and destruction.
    virtual void releaseHandlers() {}

    // Puts `child` in `slot` (retained) and under this button, taking an earlier one out of both.
    template <class T>
    void replaceRetainedChild(T*& slot, T* child)
    {
        if (slot != nullptr && slot->getParent() == this)
            removeChild(slot, true);
        engine::assignRetained(slot, child);
        if (slot != nullptr)
            addChild(slot);
    }

    // Builds a handler from a target and a member function; a null target or function gives an
    // empty handler.
    template <class T, class U, class Arg>
    static engine::Callback makeHandler(T* target, void (U::*fn)(Arg*))
    {
        U* receiver = target;  // a target of a derived class may name a base's member function
        if (receiver == nullptr || fn == nullptr)
            return engine::Callback();
        return engine::Callback(receiver, fn);
    }

private:
    void removeFromTouchDispatcher();

    bool touchEnabled = false;
    int touchPriority = 0;
    engine::TouchMode touchMode = engine::TouchMode::OneByOne;
};
