/*
 * Walks the visible scene tree depth first and gathers the boxes where a touch has an effect at
 * this moment. At each node the more specific description wins: a TouchTargetSource speaks for its
 * whole subtree, a Menu for its items, and any other node counts by its registration with the
 * dispatcher. The list is built anew on each call, so it is a snapshot that goes stale once the
 * scene changes.
 */
#include "engine/input/TouchTargets.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

void collect(const Node* node, const TouchDispatcher& dispatcher, std::vector<TouchTarget>& boxes)
{
    if (!node || !node->isVisible())
        return;
    // Tested first, so a source that is also a registered delegate adds no content box of its own.
    if (const auto* source = dynamic_cast<const TouchTargetSource*>(node)) {
        source->appendTouchTargets(boxes);
        return;
    }
    if (const auto* menu = dynamic_cast<const Menu*>(node)) {
        // An enabled menu that is not registered receives no touches, so its items are left out
        // too.
        if (!menu->isEnabled() || !dispatcher.isRegistered(menu))
            return;
        for (const Node* child : menu->getChildren()) {
            const auto* item = dynamic_cast<const MenuItem*>(child);
            if (item && item->isEnabled() && item->isVisible())
                boxes.push_back(TouchTarget{worldBox(item), item->isKeyboardDefault()});
        }
        return;
    }
    // The node's box does not end the walk: its children can be targets of their own and follow it
    // in the list.
    if (const auto* delegate = dynamic_cast<const TouchDelegate*>(node); delegate && dispatcher.isRegistered(delegate))
        boxes.push_back(TouchTarget{worldBox(node)});
    for (const Node* child : node->getChildren())
        collect(child, dispatcher, boxes);
}

} // namespace

Rect worldBox(const Node* node)
{
    // The box starts at the node's own origin, so under a transform that only shifts by (10, 20) a
    // 100 by 50 node yields a 100 by 50 box at (10, 20).
    return node->nodeToWorldTransform().apply(Rect(Point(0, 0), node->getContentSize()));
}

std::vector<TouchTarget> touchTargets(const Node* root, const TouchDispatcher& dispatcher)
{
    std::vector<TouchTarget> boxes;
    collect(root, dispatcher, boxes);
    return boxes;
}

} // namespace engine
