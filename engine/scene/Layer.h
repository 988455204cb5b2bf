#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

// A node the size of the window, placed by its lower left corner, that can take touches (one by one
// or all at once) and the back and menu keys while it is running.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority; }
    void setSwallowsTouches(bool swallows);   // one-by-one mode; on by default
    // Registers with the touch dispatcher according to the mode; called on entering when enabled.
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    bool touchEnabled = false;
    TouchMode touchMode = TouchMode::AllAtOnce;
    int touchPriority = 0;
    bool swallowsTouches = true;
    bool keypadEnabled = false;
};

} // namespace engine
