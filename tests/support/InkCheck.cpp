/*
 * Finds glyphs cut by their box by reading the alpha bytes along the four edges of a rendered
 * text, which can be rendered afresh from a label's current settings.
 */
#include "support/InkCheck.h"

#include "engine/scene/Label.h"

namespace testsupport {

std::string cutSides(const engine::RenderedText& text)
{
    const int w = text.pixelsWide, h = text.pixelsHigh;
    // Without pixels there is no edge to read, so the answer is empty, the same as for whole text.
    if (text.rgba.empty() || w <= 0 || h <= 0)
        return {};
    // Alpha is the fourth byte of a pixel: at width 10, pixel (2, 1) reads byte (1 * 10 + 2) * 4 +
    // 3 = 51. Even the faintest alpha counts as ink.
    const auto inked = [&](int x, int y) { return text.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] > 0; };
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < h; ++y) {
        left = left || inked(0, y);
        right = right || inked(w - 1, y);
    }
    for (int x = 0; x < w; ++x) {
        top = top || inked(x, 0);
        bottom = bottom || inked(x, h - 1);
    }
    std::string sides;
    // The order is fixed, so cuts at top and left give "left, top".
    for (const auto& [cut, name] : {std::pair{left, "left"}, {right, "right"}, {top, "top"}, {bottom, "bottom"}}) {
        if (cut)
            sides += (sides.empty() ? "" : ", ") + std::string(name);
    }
    return sides;
}

engine::RenderedText renderedText(const engine::Label& label)
{
    return engine::FontRenderer::getInstance()->render(label.getString(), label.getFontName(), label.getFontSize(),
                                                       label.getDimensions(), label.getHorizontalAlignment(),
                                                       label.getVerticalAlignment(), label.getPixelScale());
}

} // namespace testsupport
