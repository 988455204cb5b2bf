#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/renderer/RenderQueue.h"
#include "engine/scene/DrawNode.h"

namespace engine {

namespace {

// What a node covers in its own space: its content rectangle, or, for a draw node without a content
// size, the shapes it holds.
bool localCover(const Node& node, Rect& cover)
{
    const Size size = node.getContentSize();
    if (size.width > 0 && size.height > 0) {
        cover = Rect(Point(), size);
        return true;
    }
    const auto* drawNode = dynamic_cast<const DrawNode*>(&node);
    if (!drawNode)
        return false;
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const DrawNode::Shape& shape : drawNode->getShapes()) {
        const float grow = std::max(shape.radius, shape.borderWidth);
        for (const Point& v : shape.vertices) {
            if (!any) {
                minX = v.x - grow, minY = v.y - grow, maxX = v.x + grow, maxY = v.y + grow;
                any = true;
            }
            minX = std::min(minX, v.x - grow);
            minY = std::min(minY, v.y - grow);
            maxX = std::max(maxX, v.x + grow);
            maxY = std::max(maxY, v.y + grow);
        }
    }
    if (any)
        cover = Rect(minX, minY, maxX - minX, maxY - minY);
    return any;
}

// The world rectangle around a node and everything under it.
bool worldCover(const Node& node, const AffineTransform& nodeToWorld, Rect& cover)
{
    bool any = false;
    Rect local;
    if (localCover(node, local)) {
        cover = nodeToWorld.apply(local);
        any = true;
    }
    for (const Node* child : node.getChildren()) {
        Rect childCover;
        if (!worldCover(*child, child->nodeToParentTransform().concat(nodeToWorld), childCover))
            continue;
        if (!any) {
            cover = childCover;
            any = true;
            continue;
        }
        const float minX = std::min(cover.getMinX(), childCover.getMinX());
        const float minY = std::min(cover.getMinY(), childCover.getMinY());
        const float maxX = std::max(cover.getMaxX(), childCover.getMaxX());
        const float maxY = std::max(cover.getMaxY(), childCover.getMaxY());
        cover = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    return any;
}

} // namespace

ClippingNode::~ClippingNode()
{
    releaseAndClear(stencil);
}

ClippingNode* ClippingNode::create()
{
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil_)
{
    if (!Node::init())
        return false;
    setStencil(stencil_);
    return true;
}

// The stencil is not a child, but it runs with the clipping node so its actions (a bar's stencil
// that scales, say) play.
void ClippingNode::setStencil(Node* stencil_)
{
    if (stencil_ == stencil)
        return;
    if (stencil && running)
        stencil->onExit();
    assignRetained(stencil, stencil_);
    if (stencil && running) {
        stencil->onEnter();
        stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil && !stencil->isRunning()) {
        stencil->onEnter();
        stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExit()
{
    if (stencil && stencil->isRunning())
        stencil->onExit();
    Node::onExit();
}

// Without a stencil (or with an invisible or empty one) nothing is inside, so normal clipping draws
// nothing and inverted clipping draws everything.
void ClippingNode::visit(RenderQueue& queue, const AffineTransform& parentToWorld)
{
    if (!visible)
        return;
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    Rect clip;
    const bool hasShape = stencil && stencil->isVisible() &&
                          worldCover(*stencil, stencil->nodeToParentTransform().concat(toWorld), clip);
    if (!hasShape) {
        if (inverted)
            Node::visit(queue, parentToWorld);
        return;
    }
    if (!inverted && (clip.size.width <= 0 || clip.size.height <= 0))
        return;  // an empty stencil (a bar at 0 %) lets nothing through
    queue.pushClip(clip, inverted);
    Node::visit(queue, parentToWorld);
    queue.popClip();
}

} // namespace engine
