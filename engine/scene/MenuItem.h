#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"

namespace engine {

// An item of a menu: activates its Callback (with the item as sender) when a touch that began on it
// ends on it. Placed by its centre.
class MenuItem : public Node {
public:
    ~MenuItem() override;
    bool initWithCallback(const Callback& callback);
    void onEnter() override;
    void onExit() override;

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    bool isSelected() const { return isSelected_; }
    void setCallback(const Callback& callback);
    Rect rect() const;  // in the parent's space
    // The item a keyboard presses when the player has not chosen another (a dialog's OK): a hint
    // for keyboard play, which touches ignore.
    void setKeyboardDefault(bool isDefault) { keyboardDefault = isDefault; }
    bool isKeyboardDefault() const { return keyboardDefault; }

protected:
    // The target is retained while the item is in the running scene (and during the call): a
    // permanent retain would make a cycle with the layer that usually owns both menu and handler.
    Callback callback;
    bool targetRetained = false;
    bool enabled = true;
    bool isSelected_ = false;
    bool keyboardDefault = false;
};

} // namespace engine
