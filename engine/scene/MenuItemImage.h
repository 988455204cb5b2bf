/*
 * Declares a menu item that shows one of up to three sprites according to whether it is held, idle
 * or disabled. The state overrides and the private updateImagesVisibility share the sprite
 * pointers below.
 */
#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Sprite;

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

    // Returns the bare pointer without a retain, so a caller that keeps it must retain it itself.
    Sprite* getNormalImage() const { return normal; }
    Sprite* getSelectedImage() const { return selectedSprite; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;

private:
    void updateImagesVisibility();
    // Null until initialisation sets them, and the getters pass that null on.
    Sprite* normal = nullptr;         // children
    Sprite* selectedSprite = nullptr;
    Sprite* disabled = nullptr;
};

} // namespace engine
