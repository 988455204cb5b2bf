/*
 * Turns a texture, or no texture, into one tinted quad for the render queue. The file and texture
 * initialisers all end in initWithTexture with a rectangle, which holds the texture and sets the
 * content size from that rectangle. Drawing then maps the content rectangle through the node's
 * transform and the texture rectangle into 0 to 1 coordinates, so the size on screen and the part
 * of the image shown both follow setTextureRect.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

Sprite::Sprite() = default;

// Gives back the reference that assignRetained took in initWithTexture or setTexture.
Sprite::~Sprite()
{
    releaseAndClear(texture);
}

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createInitialised<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return createInitialised<Sprite>([&](Sprite& sprite) { return sprite.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createInitialised<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createInitialised<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

// Without a texture a sprite is a plain rectangle of its colour once it has a texture rect.
bool Sprite::init()
{
    // The empty rectangle leaves the content size at zero, so draw adds nothing until a texture or
    // a texture rect is set.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithFile(const std::string& file)
{
    return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    return initWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

bool Sprite::initWithTexture(Texture2D* texture_)
{
    // A null texture has no size to ask for, so it gets the empty rectangle.
    const Rect whole = texture_ ? Rect(Point(), texture_->getContentSize()) : Rect();
    return initWithTexture(texture_, whole);
}

bool Sprite::initWithTexture(Texture2D* texture_, const Rect& rect)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    assignRetained(texture, texture_);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture_)
{
    const bool hadNone = texture == nullptr;
    assignRetained(texture, texture_);
    // A sprite that already shows part of a texture keeps its rectangle, so textures of the same
    // layout can be swapped. Setting null keeps the rectangle too, and the sprite goes on as a
    // plain coloured one.
    if (texture && (hadNone || textureRect.size == Size::ZERO))
        setTextureRect(Rect(Point(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect)
{
    textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (displayedOpacity == 0 || contentSize.width <= 0 || contentSize.height <= 0)
        return;

    // Texture coordinates of the rect's corners; v grows downwards like the texture rows.
    float left = 0, right = 1, top = 0, bottom = 1;
    // Without a texture, or with one of zero pixels, the 0 to 1 defaults stay, which also avoids
    // dividing by zero. For a texture 256 wide, a rectangle from x 64 with width 128 gives left
    // 0.25 and right 0.75.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float w = static_cast<float>(texture->getPixelsWide());
        const float h = static_cast<float>(texture->getPixelsHigh());
        left = textureRect.getMinX() / w;
        right = textureRect.getMaxX() / w;
        top = textureRect.getMinY() / h;
        bottom = textureRect.getMaxY() / h;
    }
    // Flipping swaps texture coordinates only; the corners stay where they are, so position and
    // size do not change.
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);

    const ColorRGBA8 tint(displayedColor, displayedOpacity);
    const float w = contentSize.width, h = contentSize.height;
    // Node space has y upwards from the lower left corner, so the top corners are at y = h.
    const Point tl = nodeToWorld.apply(Point(0, h)), bl = nodeToWorld.apply(Point(0, 0));
    const Point tr = nodeToWorld.apply(Point(w, h)), br = nodeToWorld.apply(Point(w, 0));
    const Vertex corners[4] = {
        {tl.x, tl.y, tint, left, top},
        {bl.x, bl.y, tint, left, bottom},
        {tr.x, tr.y, tint, right, top},
        {br.x, br.y, tint, right, bottom},
    };
    queue.addQuad(texture, blendMode, corners);
}

} // namespace engine
