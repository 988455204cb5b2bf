#include "engine/scene/Label.h"

#include <utility>

#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FontRenderer.h"

namespace engine {

Label::~Label()
{
    releaseAndClear(texture);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size::ZERO, TextHAlignment::Center, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = new Label();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool Label::initWithString(const std::string& text_, const std::string& fontName_, float fontSize_,
                           const Size& dimensions_, TextHAlignment hAlignment_, TextVAlignment vAlignment_)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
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

// The font size is in design points and the text is rasterised at that many pixels, so one texture
// pixel is one design point and the content size is the rendered size.
void Label::render()
{
    RenderedText rendered =
        FontRenderer::getInstance()->render(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    lines = std::move(rendered.lines);
    setContentSize(Size(static_cast<float>(rendered.width), static_cast<float>(rendered.height)));

    if (rendered.rgba.empty()) {
        releaseAndClear(texture);
        return;
    }
    if (texture) {
        texture->replacePixels(rendered.width, rendered.height, std::move(rendered.rgba));
    } else {
        assignRetained(texture, Texture2D::createWithPixels(rendered.width, rendered.height,
                                                            std::move(rendered.rgba), "label"));
    }
}

void Label::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (!texture || displayedOpacity == 0)
        return;
    queue.addNodeRect(texture, BlendMode::Alpha, nodeToWorld, contentSize,
                      ColorRGBA8(displayedColor, displayedOpacity));
}

} // namespace engine
