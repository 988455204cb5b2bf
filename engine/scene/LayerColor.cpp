#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/Layer.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const ColorRGBA8& color)
{
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const ColorRGBA8& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init()
{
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
    const ColorRGBA8 fill(displayedColor, displayedOpacity);
    const float w = contentSize.width, h = contentSize.height;
    const Point tl = nodeToWorld.apply(Point(0, h)), bl = nodeToWorld.apply(Point(0, 0));
    const Point tr = nodeToWorld.apply(Point(w, h)), br = nodeToWorld.apply(Point(w, 0));
    const Vertex corners[4] = {
        {tl.x, tl.y, fill, 0, 0},
        {bl.x, bl.y, fill, 0, 1},
        {tr.x, tr.y, fill, 1, 0},
        {br.x, br.y, fill, 1, 1},
    };
    queue.addQuad(nullptr, BlendMode::Alpha, corners);
}

} // namespace engine
