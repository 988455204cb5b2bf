/*
 * Shows a text as one textured rectangle. Creation and each setter that changes a value go through
 * render(), which has FontRenderer rasterise the text and keeps the resulting lines, size and
 * texture; draw() queues that texture over the content size. The scale used is remembered in
 * pixelScale, and draw() renders again when the frame's scale differs from it.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FontRenderer.h"

namespace engine {

Label::~Label()
{
    // Gives back the reference taken by assignRetained() in render().
    releaseAndClear(texture);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size::ZERO, TextHAlignment::Center, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createInitialised<Label>(&Label::initWithString, text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithString(const std::string& text_, const std::string& fontName_, float fontSize_,
                           const Size& dimensions_, TextHAlignment hAlignment_, TextVAlignment vAlignment_)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    // Set directly and not through the setters, which would each render on a change; the single
    // render() below needs all of these in place.
    text = text_;
    fontName = fontName_;
    fontSize = fontSize_;
    dimensions = dimensions_;
    hAlignment = hAlignment_;
    vAlignment = vAlignment_;
    render();
    return true;
}

void Label::setString(const std::string& text_)
{
    if (text_ == text)
        return;
    text = text_;
    render();
}

void Label::setDimensions(const Size& dimensions_)
{
    if (dimensions_ == dimensions)
        return;
    dimensions = dimensions_;
    render();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == hAlignment)
        return;
    hAlignment = alignment;
    render();
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == vAlignment)
        return;
    vAlignment = alignment;
    render();
}

namespace {

// Pixels per design point on the frame the director draws (1 before it has one).
float framePixelScale()
{
    const Director* director = Director::getInstanceIfAny();
    // The larger axis wins, so neither is short of pixels: scales 1.5 and 2 give 2.
    const float scale = director ? std::max(director->getScaleX(), director->getScaleY()) : 1.0f;
    // A zero or infinite scale falls back to 1. So does NaN, which never equals itself and would
    // make draw() render every time.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

} // namespace

// The font size and the content size are in design points; the glyphs are rasterised at the frame's
// own pixel size, so the texture has about one pixel per frame pixel and text is sharp at every size.
void Label::render()
{
    pixelScale = framePixelScale();
    RenderedText rendered = FontRenderer::getInstance()->render(text, fontName, fontSize, dimensions, hAlignment,
                                                                vAlignment, pixelScale);
    lines = std::move(rendered.lines);
    // In design points, not pixels: at scale 2 a 100 × 20 label has a texture of about 200 × 40.
    // Set before the test for pixels, so a text that gives none still updates the size.
    setContentSize(Size(static_cast<float>(rendered.width), static_cast<float>(rendered.height)));

    if (rendered.rgba.empty()) {
        releaseAndClear(texture);
        return;
    }
    if (texture) {
        texture->replacePixels(rendered.pixelsWide, rendered.pixelsHigh, std::move(rendered.rgba));
    } else {
        assignRetained(texture, Texture2D::createWithPixels(rendered.pixelsWide, rendered.pixelsHigh,
                                                            std::move(rendered.rgba), "label"));
        if (texture)
            texture->markFramePixels();
    }
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    // Comes before the texture test, since rendering can create or drop the texture. The exact
    // comparison works because both values come from framePixelScale().
    if (framePixelScale() != pixelScale)
        render();   // made before the frame size was known, or the frame changed
    if (!texture || displayedOpacity == 0)
        return;
    queue.addNodeRect(texture, BlendMode::Alpha, nodeToWorld, contentSize,
                      ColorRGBA8(displayedColor, displayedOpacity));
}

} // namespace engine
