#include "engine/resources/FontRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/resources/FontLocator.h"
#include "engine/resources/LineBreaker.h"
#include "engine/resources/Utf8.h"

namespace engine {

namespace {

// Limits that keep a wild size from asking for gigabytes of pixels.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
constexpr float kMaxAreaSide = 4096;

int pixelSizeFor(float pointSize)
{
    // NaN and infinity have no usable rounding, so they get a fixed size.
    if (!std::isfinite(pointSize))
        return 12;
    // The inner clamp comes first because lround on a huge float would not fit its result. A size
    // of 0.4 rounds to 0 and becomes 1; 9000 becomes 512.
    return std::clamp(static_cast<int>(std::lround(std::clamp(pointSize, 0.0f, 1e4f))), kMinPixelSize,
                      kMaxPixelSize);
}

// Pixels kept clear around the text, so that ink at the box's edge always means a cut.
constexpr int kInkRoom = 1;

// Gives 0 for a side that sets no limit, which render takes as "fit the text". Fractions round up,
// so 100.2 gives 101, and the cap is 4096.
int areaSide(float side)
{
    if (!std::isfinite(side) || side <= 0)
        return 0;
    return static_cast<int>(std::ceil(std::min(side, kMaxAreaSide)));
}

// Lays one rendered line's coverage into the white RGBA canvas, clipped to it.
void blitCoverage(const SDL_Surface& line, int left, int top, RenderedText& out)
{
    const SDL_PixelFormat& format = *line.format;
    for (int y = 0; y < line.h; ++y) {
        const int row = top + y;
        if (row < 0 || row >= out.pixelsHigh)
            continue;
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer
        // before it is read as 32-bit pixels.
        const auto* source = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) +
                                                             static_cast<std::size_t>(y) * line.pitch);
        for (int x = 0; x < line.w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= out.pixelsWide)
                continue;
            const auto alpha = static_cast<std::uint8_t>((source[x] & format.Amask) >> format.Ashift);
            std::uint8_t& target = out.rgba[(static_cast<std::size_t>(row) * out.pixelsWide + column) * 4 + 3];
            // Keeps the stronger coverage, so where two lines' surfaces overlap the empty pixels
            // of the later one do not erase glyphs of the earlier.
            target = std::max(target, alpha);
        }
    }
}

} // namespace

struct FontRenderer::Impl {
    bool ttfReady = false;
    bool defaultLooked = false;
    FontFace defaultFace;
    std::map<std::string, FontFace> namedFaces;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;

    ~Impl()
    {
        for (auto& entry : fonts)
            TTF_CloseFont(entry.second);
        if (ttfReady)
            TTF_Quit();
    }

    // SDL_ttf needs no video subsystem, so text works under the null backend too.
    bool ready()
    {
        if (!ttfReady) {
            ttfReady = TTF_Init() == 0;
            if (!ttfReady)
                logOnce("font:ttf", "cannot start SDL_ttf: %s", TTF_GetError());
        }
        return ttfReady;
    }

    // The flag, not the face, records that the search was made, so an empty result is not searched
    // for again.
    const FontFace& defaultFont()
    {
        if (!defaultLooked) {
            defaultFace = findDefaultFont();
            defaultLooked = true;
        }
        return defaultFace;
    }

    // Names that match no font are cached as empty faces, so each name is looked up once. The
    // returned reference stays valid because std::map does not move its entries.
    const FontFace& namedFont(const std::string& name)
    {
        auto found = namedFaces.find(name);
        if (found == namedFaces.end())
            found = namedFaces.emplace(name, findFontByName(name)).first;
        return found->second.empty() ? defaultFont() : found->second;
    }

    TTF_Font* open(const FontFace& face, int pixelSize)
    {
        if (face.empty())
            return nullptr;
        // One file can hold several faces and each size is a separate TTF_Font, so face 1 of a
        // collection at 24 and at 36 pixels makes two entries.
        const auto key = std::make_pair(face.path + "#" + std::to_string(face.index), pixelSize);
        const auto found = fonts.find(key);
        if (found != fonts.end())
            return found->second;
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
        if (!font)
            logOnce("font-open:" + face.path, "cannot open font %s: %s", face.path.c_str(), TTF_GetError());
        fonts[key] = font;  // a font that fails to open is not tried again
        return font;
    }

    // The named font when it has every glyph of the text, the default font otherwise (a Latin font
    // asked to show Japanese).
    TTF_Font* fontFor(const std::string& name, int pixelSize, const std::string& text)
    {
        const FontFace& face = namedFont(name);
        TTF_Font* font = open(face, pixelSize);
        // Comparing addresses tells whether namedFont already fell back to the default, in which
        // case a glyph check could lead nowhere else.
        if (!font || &face == &defaultFace)
            return font ? font : open(defaultFont(), pixelSize);
        for (const Utf8Char& c : decodeUtf8(text)) {
            // Spaces and control characters such as line breaks need no glyph. A single missing
            // glyph moves the whole text to the default font, so one text never mixes two fonts.
            if (c.codePoint > U' ' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c.codePoint)))
                return open(defaultFont(), pixelSize);
        }
        return font;
    }
};

FontRenderer* FontRenderer::getInstance()
{
    static FontRenderer* instance = new FontRenderer();
    return instance;
}

std::string FontRenderer::defaultFontPath()
{
    if (!impl)
        impl = new Impl();
    return impl->defaultFont().path;
}

RenderedText FontRenderer::render(const std::string& utf8, const std::string& fontName, float pointSize,
                                  const Size& area, TextHAlignment hAlign, TextVAlignment vAlign, float pixelScale)
{
    if (!impl)
        impl = new Impl();
    RenderedText out;
    const std::string text = sanitizeUtf8(utf8);
    const int pixelSize = pixelSizeFor(pointSize);
    TTF_Font* font = impl->ready() ? impl->fontFor(fontName, pixelSize, text) : nullptr;
    if (!font) {
        out.lines = breakLines(text, 0, [](const std::string&) { return 0.0f; });
        return out;
    }

    // The glyphs at the pixel scale, in a font of that many pixels; the layout stays the points'.
    const float scale = std::isfinite(pixelScale) ? std::clamp(pixelScale, 0.05f, 8.0f) : 1.0f;
    TTF_Font* glyphs = scale == 1 ? font : impl->fontFor(fontName, pixelSizeFor(pointSize * scale), text);
    if (!glyphs)
        glyphs = font;
    // A line's size as SDL_ttf draws it: as wide as its advances and overhangs, as high as the font
    // or, where a glyph reaches further up or down, as its ink.
    const auto sizeOf = [](TTF_Font* face, const std::string& piece) {
        int w = 0, h = 0;
        if (piece.empty() || TTF_SizeUTF8(face, piece.c_str(), &w, &h) != 0)
            return std::pair{0, 0};
        return std::pair{w, h};
    };
    const auto width = [&](TTF_Font* face, const std::string& piece) { return sizeOf(face, piece).first; };
    // A line takes the room of its glyphs at the point size or at the pixel scale, whichever is the
    // wider (a font of rounded pixels is often a little wider), with a pixel of room for ink on
    // each side: what is drawn is never wider than the box it is laid out in.
    const auto measure = [&](const std::string& piece) {
        if (piece.empty())
            return 0.0f;
        return std::max(static_cast<float>(width(font, piece)),
                        static_cast<float>(width(glyphs, piece) + 2 * kInkRoom) / scale);
    };
    const int maxWidth = areaSide(area.width);
    if (!text.empty())
        out.lines = breakLines(text, static_cast<float>(maxWidth), measure);

    int textWidth = 0;
    for (const std::string& line : out.lines)
        textWidth = std::max(textWidth, static_cast<int>(std::ceil(measure(line))));
    const int lineSkip = TTF_FontLineSkip(font);
    const auto lineTop = [&](std::size_t line) {   // in pixels, below the text's top
        return kInkRoom + static_cast<int>(std::lround(static_cast<float>(line) * lineSkip * scale));
    };
    // Tall enough for every line's glyphs at the pixel scale too, descenders and all.
    int glyphsHigh = 0;
    for (std::size_t i = 0; i < out.lines.size(); ++i)
        glyphsHigh = std::max(glyphsHigh, lineTop(i) + std::max(TTF_FontHeight(glyphs), sizeOf(glyphs, out.lines[i]).second) + kInkRoom);
    const int textHeight =
        out.lines.empty() ? 0
                          : std::max(static_cast<int>(out.lines.size() - 1) * lineSkip + TTF_FontHeight(font),
                                     static_cast<int>(std::ceil(static_cast<float>(glyphsHigh) / scale - 0.01f)));

    out.width = maxWidth > 0 ? maxWidth : textWidth;
    out.height = areaSide(area.height) > 0 ? areaSide(area.height) : textHeight;
    if (out.width <= 0 || out.height <= 0) {
        out.width = out.height = 0;
        return out;
    }
    out.pixelsWide = std::max(1, static_cast<int>(std::ceil(out.width * scale - 0.01f)));
    out.pixelsHigh = std::max(1, static_cast<int>(std::ceil(out.height * scale - 0.01f)));

    // White everywhere; the glyphs live in the alpha channel so the node colour tints them.
    out.rgba.assign(static_cast<std::size_t>(out.pixelsWide) * out.pixelsHigh * 4, 255);
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 0;

    int top = 0;
    if (vAlign == TextVAlignment::Center)
        top = (out.height - textHeight) / 2;
    else if (vAlign == TextVAlignment::Bottom)
        top = out.height - textHeight;

    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        const std::string& line = out.lines[i];
        SDL_Surface* rendered = line.empty() ? nullptr : TTF_RenderUTF8_Blended(glyphs, line.c_str(), white);
        if (rendered && rendered->format->BytesPerPixel == 4) {
            int left = kInkRoom;
            if (hAlign == TextHAlignment::Center)
                left = (out.pixelsWide - rendered->w) / 2;
            else if (hAlign == TextHAlignment::Right)
                left = out.pixelsWide - rendered->w - kInkRoom;
            SDL_LockSurface(rendered);
            blitCoverage(*rendered, left, static_cast<int>(std::lround(top * scale)) + lineTop(i), out);
            SDL_UnlockSurface(rendered);
        }
        if (rendered)
            SDL_FreeSurface(rendered);
    }
    return out;
}

} // namespace engine
