#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class RenderQueue;
class Touch;

enum { kNodeTagInvalid = -1 };

// The base of the scene graph. Keeps a transform (position, anchor, size, scale, rotation in degrees
// clockwise), appearance (opacity, colour, optionally cascading to children, visibility), z-order, tag
// and children. A parent retains its children.
class Node : public Ref {
public:
    using Selector = void (Node::*)(float dt);

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform ---
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position; }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    void setPositionX(float x) { setPosition(Point(x, position.y)); }
    void setPositionY(float y) { setPosition(Point(position.x, y)); }

    // Normalised anchor: (0, 0) lower left, (0.5, 0.5) centre. The anchor is the point of the node
    // that sits on its position and around which it scales and rotates.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint; }
    Point getAnchorPointInPoints() const;
    // When set (layers, scenes) the node is placed by its lower left corner whatever its anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScale() const { return scaleX; }  // meaningful when x and y scale are equal
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return rotation; }

    // --- appearance ---
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return opacity; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity; }
    virtual void setColor(const ColorRGB8& color);
    virtual const ColorRGB8& getColor() const { return color; }
    const ColorRGB8& getDisplayedColor() const { return displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // cleanup stops the child's actions and scheduled functions (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order: ascending z, then the order they were added in.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children.size(); }
    Node* getParent() const { return parent; }
    virtual void reorderChild(Node* child, int zOrder);
    void setZOrder(int zOrder);   // reorders within the parent when there is one
    int getZOrder() const { return zOrder; }
    void setTag(int tag_) { tag = tag_; }
    int getTag() const { return tag; }

    // --- space ---
    // The node's rectangle (0, 0, width, height) in its parent's space.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Like convertToNodeSpace, relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;

    // --- lifecycle ---
    virtual void onEnter();                      // the node joined the running scene
    virtual void onEnterTransitionDidFinish();   // the transition that brought it in has ended
    virtual void onExitTransitionDidStart();
    virtual void onExit();                       // the node left the running scene
    bool isRunning() const { return running; }
    virtual void cleanup();                      // stops actions and schedules, recursively

    // --- actions (owned by the director's action manager) ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned getNumberOfRunningActions() const;

    // --- scheduling (the director's scheduler) ---
    void scheduleUpdate();                 // update(dt) every frame while running
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    template <class T>
    void schedule(void (T::*fn)(float), float interval)
    {
        scheduleSelector(static_cast<Selector>(fn), interval);
    }
    template <class T>
    void unschedule(void (T::*fn)(float))
    {
        unscheduleSelector(static_cast<Selector>(fn));
    }
    void scheduleSelector(Selector selector, float interval);
    void unscheduleSelector(Selector selector);
    void unscheduleAllSelectors();

    // Pauses or resumes this node's actions and scheduled functions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---
    // Walks the subtree in z order and appends its draw commands to the queue.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld);
    virtual void draw(RenderQueue& queue, const AffineTransform& nodeToWorld);

protected:
    Node();
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    // init(), then the whole window as the content, the anchor in the middle and the position taken
    // as the lower left corner: how a scene and a layer begin.
    bool initCoveringTheWindow();
    void updateDisplayedOpacity(std::uint8_t parentOpacity);
    void updateDisplayedColor(const ColorRGB8& parentColor);
    void sortChildrenIfNeeded() const;

    Point position;
    Point anchorPoint;
    Size contentSize;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool ignoreAnchor = false;

    std::uint8_t opacity = 255, displayedOpacity = 255;
    ColorRGB8 color, displayedColor;
    bool cascadeOpacity = false, cascadeColor = false;
    bool visible = true;

    int zOrder = 0;
    int tag = kNodeTagInvalid;
    unsigned arrivalOrder = 0;  // ties of z keep insertion order
    Node* parent = nullptr;
    mutable std::vector<Node*> children;
    mutable bool childrenDirty = false;
    bool running = false;
};

} // namespace engine
