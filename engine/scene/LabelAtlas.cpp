/*
 * Draws a string as a row of fixed-size cells cut from one image. Initialising stores the cell
 * size and the first character before it sets the text, because the content size is computed from
 * the cell size. Drawing then finds, for each byte of the text, the cell of the image to show and
 * where its four corners fall after the node's transform. Text is counted in bytes, so a
 * multi-byte UTF-8 character takes up several cells.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

LabelAtlas::~LabelAtlas()
{
    releaseAndClear(texture);
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int firstChar)
{
    return createInitialised<LabelAtlas>(&LabelAtlas::initWithString, text, charMapFile, itemWidth, itemHeight, firstChar);
}

bool LabelAtlas::initWithString(const std::string& text_, const std::string& charMapFile, int itemWidth_,
                                int itemHeight_, int firstChar_)
{
    // Sizes of zero or less are refused here because draw() divides by both of them.
    if (itemWidth_ <= 0 || itemHeight_ <= 0 || !Node::init())
        return false;
    assignRetained(texture, TextureCache::getInstance()->addImage(charMapFile));
    itemWidth = itemWidth_;
    itemHeight = itemHeight_;
    firstChar = firstChar_;
    setAnchorPoint(Point(0, 0));
    setString(text_);
    return true;
}

void LabelAtlas::setString(const std::string& text_)
{
    text = text_;
    setContentSize(Size(static_cast<float>(text.size()) * static_cast<float>(itemWidth),
                        static_cast<float>(itemHeight)));
}

// One quad per character, all of the atlas texture, so the label is one command. The glyph grid is
// read row by row when the image holds more than one row.
void LabelAtlas::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (!texture || displayedOpacity == 0 || text.empty())
        return;
    // Only whole cells count: an image 325 pixels wide with 32-pixel cells has 10 columns, and the
    // last 5 pixels are unused. An image smaller than one cell gives 0 and nothing is drawn.
    const int columns = texture->getPixelsWide() / itemWidth;
    const int rows = texture->getPixelsHigh() / itemHeight;
    if (columns <= 0 || rows <= 0)
        return;

    const ColorRGBA8 tint(displayedColor, displayedOpacity);
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    const float w = static_cast<float>(itemWidth), h = static_cast<float>(itemHeight);

    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed. With firstChar 48, '7'
        // (55) gives index 7, while '.' (46) gives -2 and is skipped.
        const int index = static_cast<unsigned char>(text[i]) - firstChar;
        if (index < 0 || index >= columns * rows)
            continue;  // not in the atlas: an empty cell
        // Texture coordinates are fractions of the image, with 0 at its top. With 10 columns,
        // index 13 is column 3 of row 1.
        const float left = static_cast<float>((index % columns) * itemWidth) / texW;
        const float top = static_cast<float>((index / columns) * itemHeight) / texH;
        const float right = left + w / texW, bottom = top + h / texH;

        // The place comes from the index in the text, not from the quads queued so far, so a
        // skipped character still leaves its gap.
        const float x = static_cast<float>(i) * w;
        const Point tl = nodeToWorld.apply(Point(x, h)), bl = nodeToWorld.apply(Point(x, 0));
        const Point tr = nodeToWorld.apply(Point(x + w, h)), br = nodeToWorld.apply(Point(x + w, 0));
        const Vertex corners[4] = {
            {tl.x, tl.y, tint, left, top},
            {bl.x, bl.y, tint, left, bottom},
            {tr.x, tr.y, tint, right, top},
            {br.x, br.y, tint, right, bottom},
        };
        queue.addQuad(texture, BlendMode::Alpha, corners);
    }
}

} // namespace engine
