/*
 * Implements the scene graph node: its transform, appearance, child list, lifecycle and drawing
 * walk. Appearance changes are pushed down the tree at once, while matrices are rebuilt from the
 * stored fields on each request and children are sorted only when an order is needed. Entering and
 * leaving the running scene spreads from parent to children and resumes or pauses the actions and
 * scheduled functions, which are held by engine-wide services keyed by the node. Parents own
 * children through retain and release; the pointer back to the parent is not retained.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/director/EngineServices.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180;

// Children added later sort after earlier ones of the same z.
unsigned nextArrivalOrder()
{
    // One counter serves all parents, since only the relative order of siblings matters.
    static unsigned counter = 0;
    return ++counter;
}

// The running engine's action manager and scheduler, reached without knowing the director.
ActionService* actionManager()
{
    return &EngineServices::actionManager();
}

SchedulerService* scheduler()
{
    return &EngineServices::scheduler();
}

// Calls fn on each child of a snapshot of the list, kept alive meanwhile, skipping those that left
// the parent during the walk: lifecycle callbacks may add or remove siblings.
template <class Fn>
void forEachChildSafely(const Node* parent, const std::vector<Node*>& children, Fn fn)
{
    const std::vector<Node*> snapshot = children;
    // All are retained before the first callback, because that callback may remove a later
    // sibling, whose parent pointer is still read below.
    for (Node* child : snapshot)
        child->retain();
    for (Node* child : snapshot)
        if (child->getParent() == parent)
            fn(child);
    for (Node* child : snapshot)
        child->release();
}

} // namespace

Node::Node() = default;

Node* Node::create()
{
    return createAutoreleased<Node>();
}

bool Node::init()
{
    return true;
}

bool Node::initCoveringTheWindow()
{
    // The qualified call bypasses overrides, so a derived init() can call this helper without
    // recursing into itself.
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(EngineServices::winSize());
    return true;
}

Node::~Node()
{
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // release.
    for (Node* child : children) {
        child->parent = nullptr;
        child->release();
    }
    children.clear();

    // A node can only die without its actions (the action manager keeps targets alive), but it may
    // still have scheduled functions.
    if (EngineServices::exist()) {
        scheduler()->unscheduleAllForTarget(this);
        actionManager()->removeAllActionsFromTarget(this);
    }
}

// --- transform ---

void Node::setPosition(const Point& position_)
{
    position = position_;
}

void Node::setAnchorPoint(const Point& anchor)
{
    anchorPoint = anchor;
}

Point Node::getAnchorPointInPoints() const
{
    // For example, anchor (0.5, 0.5) on a 100 by 40 node gives (50, 20).
    return Point(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor = ignore;
}

void Node::setContentSize(const Size& size)
{
    contentSize = size;
}

void Node::setScale(float scale)
{
    // Writes both fields directly, so overrides of setScaleX and setScaleY are not called from
    // here.
    scaleX = scaleY = scale;
}

void Node::setScaleX(float scale)
{
    scaleX = scale;
}

void Node::setScaleY(float scale)
{
    scaleY = scale;
}

void Node::setRotation(float degreesClockwise)
{
    rotation = degreesClockwise;
}

// --- appearance ---

void Node::setOpacity(std::uint8_t opacity_)
{
    opacity = opacity_;
    // Starts from the parent's displayed value, which already includes the ancestors that cascade;
    // 255 is the neutral factor.
    updateDisplayedOpacity(parent && parent->cascadeOpacity ? parent->displayedOpacity : 255);
}

void Node::setColor(const ColorRGB8& color_)
{
    color = color_;
    updateDisplayedColor(parent && parent->cascadeColor ? parent->displayedColor : ColorRGB8::WHITE);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 64. The virtual getter lets a subclass supply its own value.
    displayedOpacity = static_cast<std::uint8_t>(getOpacity() * parentOpacity / 255);
    // With cascading off the children still get a call, with 255, so turning the flag off restores
    // their own opacity.
    const std::uint8_t passed = cascadeOpacity ? displayedOpacity : 255;
    for (Node* child : children)
        child->updateDisplayedOpacity(passed);
}

void Node::updateDisplayedColor(const ColorRGB8& parentColor)
{
    const ColorRGB8& own = getColor();
    displayedColor = ColorRGB8(static_cast<std::uint8_t>(own.r * parentColor.r / 255),
                               static_cast<std::uint8_t>(own.g * parentColor.g / 255),
                               static_cast<std::uint8_t>(own.b * parentColor.b / 255));
    const ColorRGB8 passed = cascadeColor ? displayedColor : ColorRGB8::WHITE;
    for (Node* child : children)
        child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    cascadeOpacity = enabled;
    updateDisplayedOpacity(parent && parent->cascadeOpacity ? parent->displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    cascadeColor = enabled;
    updateDisplayedColor(parent && parent->cascadeColor ? parent->displayedColor : ColorRGB8::WHITE);
}

void Node::setVisible(bool visible_)
{
    visible = visible_;
}

// --- tree ---

void Node::addChild(Node* child)
{
    // The shorter overloads end in the three-argument one, so overriding that one catches every
    // add. Null is tested here because the child's fields are read to fill in the missing
    // arguments.
    if (child)
        addChild(child, child->zOrder, child->tag);
}

void Node::addChild(Node* child, int zOrder_)
{
    if (child)
        addChild(child, zOrder_, child->tag);
}

void Node::addChild(Node* child, int zOrder_, int tag_)
{
    if (!child || child == this) {
        log("addChild: no child given");
        return;
    }
    // Moving a node to another parent therefore needs a removeChild first.
    if (child->parent) {
        log("addChild: the node already has a parent; not added again");
        return;
    }
    child->retain();
    child->parent = this;
    child->zOrder = zOrder_;
    child->tag = tag_;
    child->arrivalOrder = nextArrivalOrder();
    children.push_back(child);
    childrenDirty = true;

    // The inherited appearance is settled before onEnter, so the child's callbacks see the right
    // displayed values.
    child->updateDisplayedOpacity(cascadeOpacity ? displayedOpacity : 255);
    child->updateDisplayedColor(cascadeColor ? displayedColor : ColorRGB8::WHITE);

    // A child added to a running node gets both enter calls at once; otherwise it waits for this
    // node's own onEnter.
    if (running && !child->running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    const auto it = std::find(children.begin(), children.end(), child);
    if (!child || it == children.end())
        return;
    // The child leaves the scene while still attached, so its exit callbacks can reach the parent.
    if (child->running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanupChild)
        child->cleanup();
    // Look again: the callbacks above may have changed the list.
    const auto again = std::find(children.begin(), children.end(), child);
    // If a callback already removed the child, the parent's reference is gone and a second release
    // would be one too many.
    if (again == children.end())
        return;
    children.erase(again);
    // Without a parent nothing cascades, so the displayed values return to the child's own. The
    // release comes last because it may destroy the child.
    child->parent = nullptr;
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(ColorRGB8::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag_, bool cleanupChild)
{
    if (Node* child = getChildByTag(tag_))
        removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren)
{
    // The list is read afresh each round, since callbacks may change it; children they add are
    // removed too.
    while (!children.empty())
        removeChild(children.back(), cleanupChildren);
}

void Node::removeFromParent(bool cleanupSelf)
{
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (parent)
        parent->removeChild(this, cleanupSelf);
}

Node* Node::getChildByTag(int tag_) const
{
    // This is also the tag of untagged nodes, so searching for it would match an arbitrary one.
    // Among duplicate tags the first in the current list order wins.
    if (tag_ == kNodeTagInvalid)
        return nullptr;
    for (Node* child : children)
        if (child->tag == tag_)
            return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const
{
    // Returns the live list, so adding or removing children while iterating over it invalidates
    // the iterators.
    sortChildrenIfNeeded();
    return children;
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenDirty)
        return;
    std::stable_sort(children.begin(), children.end(), [](const Node* l, const Node* r) {
        return l->zOrder != r->zOrder ? l->zOrder < r->zOrder : l->arrivalOrder < r->arrivalOrder;
    });
    childrenDirty = false;
}

void Node::reorderChild(Node* child, int zOrder_)
{
    if (!child || child->parent != this)
        return;
    child->zOrder = zOrder_;
    // A fresh number puts the child after siblings of equal z, even when its z is unchanged.
    child->arrivalOrder = nextArrivalOrder();
    childrenDirty = true;
}

void Node::setZOrder(int zOrder_)
{
    // Going through the parent marks its list for sorting; writing the field alone would leave the
    // old drawing order.
    if (parent)
        parent->reorderChild(this, zOrder_);
    else
        zOrder = zOrder_;
}

// --- space ---

AffineTransform Node::nodeToParentTransform() const
{
    const Point anchor = getAnchorPointInPoints();
    float cosine = 1, sine = 0;
    if (rotation != 0) {
        const float radians = rotation * kRadiansPerDegree;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }

    // translate(position) · rotate(-rotation) · scale · translate(-anchor): clockwise degrees in a
    // y-up space are a negative mathematical angle.
    AffineTransform t;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0: the x axis turns to point
    // down, which is clockwise.
    t.a = cosine * scaleX;
    t.b = -sine * scaleX;
    t.c = sine * scaleY;
    t.d = cosine * scaleY;
    Point origin = position;
    if (ignoreAnchor)
        origin += anchor;  // the lower left corner sits on the position
    // The offset is chosen so that the anchor lands on origin. With position (100, 100), anchor
    // (50, 20) in points and scale 2 it is (0, 60); with ignoreAnchor set, origin becomes (150,
    // 120) and the offset (50, 80).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each parent's matrix applies after the ones below it, so the order of concat matters.
    // Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent; p; p = p->parent)
        t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    // An inverse exists only while no scale between this node and the root is zero.
    return nodeToWorldTransform().inverted();
}

Rect Node::getBoundingBox() const
{
    return nodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// --- lifecycle ---

void Node::onEnter()
{
    // Set before the walk: a child added by a callback is not in the snapshot, but addChild sees a
    // running parent and enters it. The check on each child prevents a second onEnter.
    running = true;
    forEachChildSafely(this, children, [](Node* child) {
        if (!child->running)
            child->onEnter();
    });
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildSafely(this, children, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    forEachChildSafely(this, children, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a node added by their callbacks is not entered into a
    // scene being left.
    running = false;
    forEachChildSafely(this, children, [](Node* child) {
        if (child->running)
            child->onExit();
    });
}

void Node::cleanup()
{
    stopAllActions();
    scheduler()->unscheduleAllForTarget(this);
    forEachChildSafely(this, children, [](Node* child) { child->cleanup(); });
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // An action given to a node outside the running scene is added paused, and onEnter resumes it.
    const bool paused = !running || scheduler()->isTargetPaused(this);
    actionManager()->addAction(action, this, paused);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag_)
{
    actionManager()->removeActionByTag(tag_, this);
}

Action* Node::getActionByTag(int tag_) const
{
    return actionManager()->getActionByTag(tag_, this);
}

unsigned Node::getNumberOfRunningActions() const
{
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // Outside the running scene the update is registered as paused until onEnter resumes it.
    scheduler()->scheduleUpdate(this, priority, !running);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleSelector(Selector selector, float interval)
{
    scheduler()->schedule(this, selector, interval, !running);
}

void Node::unscheduleSelector(Selector selector)
{
    scheduler()->unschedule(this, selector);
}

void Node::unscheduleAllSelectors()
{
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- drawing ---

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld)
{
    // Hiding a node hides its whole subtree, whatever the children's own flags say.
    if (!visible)
        return;
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    sortChildrenIfNeeded();

    // Relies on the ascending sort above. With children at z -1, 0 and 2, the first is drawn
    // behind this node's own content and the other two over it.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder < 0; ++i)
        children[i]->visit(queue, toWorld);
    draw(queue, toWorld);
    for (; i < children.size(); ++i)
        children[i]->visit(queue, toWorld);
}

void Node::draw(RenderQueue&, const AffineTransform&) {}

} // namespace engine
