#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemLabel.h"

namespace engine {

namespace {

constexpr float kHeldScale = 1.2f;
const ColorRGB8 kDisabledColor(126, 126, 126);

} // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback)
{
    return createInitialised<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Node* label_, const Callback& callback_)
{
    if (!label_ || !initWithCallback(callback_))
        return false;
    label = label_;
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(0, 0));
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::selected()
{
    if (!isSelected_)
        originalScale = getScale();
    MenuItem::selected();
    setScale(originalScale * kHeldScale);
}

void MenuItemLabel::unselected()
{
    if (isSelected_)
        setScale(originalScale);
    MenuItem::unselected();
}

// Greys the text while disabled by tinting the item and cascading the tint to the label, so the
// label's own colour stays as it was set.
void MenuItemLabel::setEnabled(bool enabled_)
{
    if (enabled_ == enabled)
        return;
    MenuItem::setEnabled(enabled_);
    setCascadeColorEnabled(true);
    setColor(enabled_ ? ColorRGB8::WHITE : kDisabledColor);
}

} // namespace engine
