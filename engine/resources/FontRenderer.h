#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/resources/TextAlignment.h"

namespace engine {

// Text shaping and rasterising with SDL2_ttf. The default font is found with fontconfig: a
// Japanese-capable font first (IPAGothic, Noto Sans CJK, ...), DejaVu Sans otherwise (with one
// warning). Works without a window, so the null backend still measures text.
struct RenderedText {
    int width = 0, height = 0;              // the text's box in points
    int pixelsWide = 0, pixelsHigh = 0;     // the size of `rgba`: the box at the pixel scale
    std::vector<std::uint8_t> rgba;   // white glyphs with alpha; tinted by the node colour
    std::vector<std::string> lines;   // after wrapping
};

class FontRenderer {
public:
    static FontRenderer* getInstance();

    // fontName empty or unknown: the default font. A width of 0 means no wrapping; a height of 0 means
    // the height of the text. Lines break at spaces, and anywhere between CJK characters.
    // The text is laid out at `pointSize` (lines, box, line positions) and its glyphs are rasterised
    // at `pixelScale` pixels per point, so that text drawn on a frame of that scale is sharp there and
    // takes the same place at every scale.
    RenderedText render(const std::string& utf8, const std::string& fontName, float pointSize,
                        const Size& area, TextHAlignment hAlign, TextVAlignment vAlign, float pixelScale = 1);
    std::string defaultFontPath();

private:
    FontRenderer() = default;
    struct Impl;
    Impl* impl = nullptr;
};

} // namespace engine
