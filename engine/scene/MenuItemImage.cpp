/*
 * Shows a menu item as one of up to three child sprites, for its normal, selected and disabled
 * states. The sprites are created once, and a change of state only switches which of them is
 * visible. The overrides let MenuItem update its flags first, because updateImagesVisibility()
 * chooses the sprite from those flags.
 */
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback)
{
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback)
{
    return createInitialised<MenuItemImage>(&MenuItemImage::initWithImages, normalImage, selectedImage, disabledImage, callback);
}

// An empty file name means the item has no such image; the normal one is shown instead.
bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage, const Callback& callback_)
{
    if (!initWithCallback(callback_))
        return false;
    const auto addImage = [this](const std::string& file) -> Sprite* {
        if (file.empty())
            return nullptr;
        Sprite* sprite = Sprite::create(file);
        // Anchored at the lower left, the images share the item's own corner whatever their sizes.
        sprite->setAnchorPoint(Point(0, 0));
        addChild(sprite);
        return sprite;
    };
    normal = addImage(normalImage);
    selectedSprite = addImage(selectedImage);
    disabled = addImage(disabledImage);
    // The normal image alone sets the size, and with it the area Menu tests for touches; a larger
    // selected image does not widen it.
    if (normal)
        setContentSize(normal->getContentSize());
    // Without this first pass the sprites would all be visible at once, drawn over each other.
    updateImagesVisibility();
    return true;
}

void MenuItemImage::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemImage::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemImage::setEnabled(bool enabled_)
{
    MenuItem::setEnabled(enabled_);
    updateImagesVisibility();
}

void MenuItemImage::setOpacity(std::uint8_t opacity_)
{
    MenuItem::setOpacity(opacity_);
    // Hidden images get the opacity too, so that the right value is in place when a later change
    // of state shows them.
    for (Sprite* image : {normal, selectedSprite, disabled}) {
        if (image)
            image->setOpacity(opacity_);
    }
}

void MenuItemImage::updateImagesVisibility()
{
    Sprite* shown = normal;
    // Disabled goes before selected: a disabled item that is still marked selected shows its
    // disabled image, or the normal one if it has none.
    if (!enabled && disabled)
        shown = disabled;
    else if (enabled && isSelected_ && selectedSprite)
        shown = selectedSprite;
    // Without a normal image `shown` can be null; no sprite matches it then, and those that exist
    // are hidden.
    for (Sprite* image : {normal, selectedSprite, disabled}) {
        if (image)
            image->setVisible(image == shown);
    }
}

} // namespace engine
