#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"

namespace engine {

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
