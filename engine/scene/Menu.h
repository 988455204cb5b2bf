#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace engine {

class Label;
class Sprite;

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

// An item shown by images: normal, selected while held, disabled when not enabled (falls back to
// normal when absent).
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback);
    bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                        const std::string& disabledImage, const Callback& callback);

    Sprite* getNormalImage() const { return normal; }
    Sprite* getSelectedImage() const { return selectedSprite; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;

private:
    void updateImagesVisibility();
    Sprite* normal = nullptr;         // children
    Sprite* selectedSprite = nullptr;
    Sprite* disabled = nullptr;
};

// An item shown by a text label; scales up slightly while held.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback);
    bool initWithLabel(Node* label, const Callback& callback);
    Node* getLabel() const { return label; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label = nullptr;  // child
    float originalScale = 1;
};

// Holds menu items and takes touches one by one at a high priority (kDefaultTouchPriority), swallowing
// them: it claims a touch that begins on an enabled visible item, shows that item selected while the
// touch is on it, and activates it when the touch ends on it. A menu that is disabled, hidden or under
// a hidden ancestor declines every touch.
// A new menu sits with its lower left corner at the centre of the window, so items at (0, 0) are
// centred (and the align functions centre them); set the menu's position to (0, 0) to place items in
// window coordinates.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;
    ~Menu() override;

    static Menu* create();
    static Menu* create(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled_) { enabled = enabled_; }
    bool isEnabled() const { return enabled; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool enabled = true;
    MenuItem* selectedItem = nullptr;
    bool tracking = false;
};

} // namespace engine
