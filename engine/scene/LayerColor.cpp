/*
 * Fills the layer's rectangle with one colour by queueing a single rectangle without a texture.
 * The colour has no field of its own here: the initialisers split it into the node's colour and
 * opacity, and draw() puts the displayed values of both back together. The shorter initialisers
 * lead to the one that takes a width and height.
 */
#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const ColorRGBA8& color)
{
    return createInitialised<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const ColorRGBA8& color, float width, float height)
{
    return createInitialised<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    // With alpha 0 the layer starts out invisible: draw() queues nothing until the opacity is
    // raised.
    return initWithColor(ColorRGBA8(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const ColorRGBA8& c)
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(c, win.width, win.height);
}

bool LayerColor::initWithColor(const ColorRGBA8& c, float width, float height)
{
    if (!Layer::init())
        return false;
    setColor(ColorRGB8(c.r, c.g, c.b));
    setOpacity(c.a);
    // Comes after Layer::init(), which gives the layer the size of the window, so that the
    // requested size wins.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (displayedOpacity == 0)
        return;
    queue.addNodeRect(nullptr, BlendMode::Alpha, nodeToWorld, contentSize,
                      ColorRGBA8(displayedColor, displayedOpacity));
}

} // namespace engine
