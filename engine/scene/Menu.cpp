/*
 * Turns touches into activated items, and lays the items out in a column or a row. A touch is
 * claimed only when a usable item lies under it; from then on `tracking` and the retained
 * `selectedItem` follow that touch until it ends, is cancelled or the menu leaves the scene. Each
 * of these endings unselects the item, resets both fields and gives the reference back. A second
 * touch is declined while one is being followed.
 */
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

namespace {

// A node's own flag does not tell whether an ancestor is hidden, so the whole chain of parents is
// checked.
bool isShownOnScreen(const Node* node)
{
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

} // namespace

Menu::~Menu()
{
    releaseAndClear(selectedItem);
}

Menu* Menu::create()
{
    return createAutoreleased<Menu>();
}

Menu* Menu::create(MenuItem* item)
{
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return createInitialised<Menu>(&Menu::initWithArray, items);
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    touchMode = TouchMode::OneByOne;
    touchPriority = kDefaultTouchPriority;
    swallowsTouches = true;
    setTouchEnabled(true);

    const Size win = Director::getInstance()->getWinSize();
    setPosition(Point(win.width / 2, win.height / 2));
    for (MenuItem* item : items)
        addChild(item);
    return true;
}

void Menu::registerWithTouchDispatcher()
{
    // The mode and the swallow setting are not consulted: a menu registers as a targeted,
    // swallowing delegate, and only its priority varies.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority, true);
}

// Items are stacked around y = 0 from the first (top) to the last, each centred on x = 0.
void Menu::alignItemsVertically(float padding)
{
    // Starting at -padding offsets the one padding too many that the loop adds. Three items 40
    // high with padding 5 give -5 + 3 × 45 = 130, which puts their centres at y = 45, 0 and -45.
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;

    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

// Items are placed left to right around x = 0, each centred on y = 0.
void Menu::alignItemsHorizontally(float padding)
{
    // Same sum as for the column: two items 60 wide with padding 10 give 130, so their centres are
    // at x = -35 and 35.
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;

    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

// The topmost enabled, visible item under the touch (children are drawn in order, so the last wins).
MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const std::vector<Node*>& items = getChildren();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Children of other kinds cannot be touched here, though the align functions give them a
        // place like the rest.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        // The test is made in the item's own space, so a scaled or rotated item is tested against
        // its plain, unrotated rectangle.
        const Point local = item->convertToNodeSpace(touch->getLocation());
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (tracking || !enabled || !running || !isShownOnScreen(this))
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    // The reference keeps the item alive if it is removed from the menu while the touch is held.
    assignRetained(selectedItem, item);
    tracking = true;
    item->selected();
    return true;
}

// The held item looks selected only while the touch is over it.
void Menu::onTouchMoved(Touch* touch)
{
    if (!tracking || !selectedItem)
        return;
    // Sliding onto another item unselects the held one without selecting the other; sliding back
    // selects it again.
    const bool over = itemForTouch(touch) == selectedItem;
    if (over && !selectedItem->isSelected())
        selectedItem->selected();
    else if (!over && selectedItem->isSelected())
        selectedItem->unselected();
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!tracking)
        return;
    // Both fields are reset before the handler runs. The handler may take this menu out of the
    // scene, and onExit() would otherwise release the item too, giving back one reference twice.
    tracking = false;
    MenuItem* item = selectedItem;
    selectedItem = nullptr;  // our reference moves to `item` until the end of this function
    if (!item)
        return;
    // An item that was disabled or hidden during the touch is no longer found here, so it is
    // unselected but not activated.
    const bool over = itemForTouch(touch) == item;
    item->unselected();
    if (over)
        item->activate();
    // Only the local is used after the handler, since the menu itself may be gone by now.
    item->release();
}

void Menu::onTouchCancelled(Touch*)
{
    if (!tracking)
        return;
    tracking = false;
    if (selectedItem)
        selectedItem->unselected();
    releaseAndClear(selectedItem);
}

void Menu::onExit()
{
    // Layer::onExit() removes the menu from the touch dispatcher, so a held item is unselected
    // here and not left to the end of the touch.
    if (tracking) {
        tracking = false;
        if (selectedItem)
            selectedItem->unselected();
    }
    releaseAndClear(selectedItem);
    Layer::onExit();
}

} // namespace engine
