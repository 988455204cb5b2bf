// Text labels: the system font, wrapping inside a text area (Japanese included), line breaks,
// alignment and re-rendering.
#include <fstream>

#include "draw_support.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FontRenderer.h"
#include "engine/scene/Label.h"

using namespace engine;
using drawtest::DrawTest;

namespace {

using DrawLabel = DrawTest;

// Measures by rendering with an empty area, so nothing wraps and the bitmap is as wide as the text
// itself. Pass the same size as the label under test, or the comparison means nothing.
float textWidth(const std::string& text, float size)
{
    return static_cast<float>(
        FontRenderer::getInstance()->render(text, "", size, Size(), TextHAlignment::Left, TextVAlignment::Top).width);
}

// Puts the separator before each line except the first, so the lines of a wrapped label can be
// glued together again and compared with the source text.
std::string joined(const std::vector<std::string>& lines, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? separator : "") + lines[i];
    return out;
}

// Columns (or rows) of the rendered text that hold any ink.
struct Ink {
    // The value -1 means that no inked pixel was found; a caller has to check it before it trusts
    // the other bounds.
    int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
};

Ink inkOf(const RenderedText& text)
{
    Ink ink;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            // The offset + 3 picks the alpha byte of a four-byte pixel. Anything below 128 counts
            // as empty, so faint edge pixels don't widen the bounds.
            if (text.rgba[static_cast<std::size_t>((y * text.width + x) * 4 + 3)] < 128)
                continue;
            // Columns are revisited on each row and need a true minimum and maximum. Rows come in
            // rising order, so the first hit fixes firstRow and the latest hit is always lastRow.
            if (ink.firstColumn < 0 || x < ink.firstColumn) ink.firstColumn = x;
            if (x > ink.lastColumn) ink.lastColumn = x;
            if (ink.firstRow < 0) ink.firstRow = y;
            ink.lastRow = y;
        }
    }
    return ink;
}

TEST_F(DrawLabel, DefaultFontIsAnInstalledFile)
{
    const std::string path = FontRenderer::getInstance()->defaultFontPath();
    ASSERT_FALSE(path.empty());
    // Opening the file is the real check: a path that is merely not empty could still lead
    // nowhere.
    EXPECT_TRUE(std::ifstream(path).good()) << path;
}

TEST_F(DrawLabel, WithoutAreaTheContentSizeIsTheTextSize)
{
    Label* label = Label::create("Room 01", "", 24);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    // Loose bounds keep the test independent of the installed font: seven characters must be wider
    // than 48, and a height from 24 to below 48 means a single line.
    EXPECT_GT(size.width, 24 * 2);
    EXPECT_GE(size.height, 24);
    EXPECT_LT(size.height, 24 * 2);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(label->getLines(), std::vector<std::string>{"Room 01"});

    label->setString("Room 01 and more");
    EXPECT_GT(label->getContentSize().width, size.width);
    // The height must match exactly, because it depends on the font and the number of lines, not
    // on which letters occur.
    EXPECT_EQ(label->getContentSize().height, size.height);
}

TEST_F(DrawLabel, EnglishWrapsAtSpacesInsideTheArea)
{
    const std::string text = "Touch the cells where the jewels were before the lights went out.";
    // Only the width is limited; the 0 passed as the area's height leaves the height to the text.
    const float width = 300;
    Label* label = Label::create(text, "", 28, Size(width, 0), TextHAlignment::Left);
    const auto& lines = label->getLines();
    // With a single line the checks below would pass without any wrapping having happened.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(joined(lines, " "), text);  // broken only at spaces, none lost
    for (const std::string& line : lines)
        EXPECT_LE(textWidth(line, 28), width) << line;
    // The label takes the width of its area, even where the longest line is shorter.
    EXPECT_EQ(label->getContentSize().width, width);
}

TEST_F(DrawLabel, JapaneseWithoutSpacesWrapsInsideTheArea)
{
    const std::string text = "部屋の明かりが消える前に宝石の場所を覚えてください。";
    const float width = 200;
    Label* label = Label::create(text, "", 26, Size(width, 400), TextHAlignment::Left);
    const auto& lines = label->getLines();
    ASSERT_GE(lines.size(), 2u);
    // Joining with an empty separator shows that a break between Japanese characters neither drops
    // nor adds anything.
    EXPECT_EQ(joined(lines, ""), text);
    for (const std::string& line : lines)
        EXPECT_LE(textWidth(line, 26), width) << line;
    // With both sides of the area given, the content size is the area itself, however little of it
    // the text fills.
    EXPECT_EQ(label->getContentSize(), Size(width, 400));
}

TEST_F(DrawLabel, NewlinesBreakLines)
{
    Label* label = Label::create("first\nsecond\n\nfourth", "", 20);
    // Two newlines in a row must give an empty line rather than collapse into one break.
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"first", "second", "", "fourth"}));
    Label* single = Label::create("first", "", 20);
    // Four lines, the empty one included, are compared with one. The factor 3.5 instead of 4
    // leaves room for line spacing that doesn't add up exactly.
    EXPECT_GT(label->getContentSize().height, 3.5f * single->getContentSize().height);
}

TEST_F(DrawLabel, AlignsInsideTheArea)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Each flag is checked in both directions: false demands that the ink stays away from that
        // edge, so text stretched over the whole area would fail too.
        bool nearLeft, nearRight, nearTop, nearBottom;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    const Size area(400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.h) << " / " << static_cast<int>(c.v));
        const RenderedText text = FontRenderer::getInstance()->render("Jewel", "", 30, area, c.h, c.v);
        ASSERT_EQ(text.width, 400);
        ASSERT_EQ(text.height, 200);
        const Ink ink = inkOf(text);
        // Without this stop, blank output would leave the bounds at -1, which counts as near the
        // left and top edges below.
        ASSERT_GE(ink.firstColumn, 0) << "nothing drawn";
        // Near means within 20 pixels of an edge of the 400 × 200 area, hence the limits 20 and
        // 380 across and 20 and 180 down.
        EXPECT_EQ(ink.firstColumn < 20, c.nearLeft);
        EXPECT_EQ(ink.lastColumn > 380, c.nearRight);
        EXPECT_EQ(ink.firstRow < 20, c.nearTop);
        EXPECT_EQ(ink.lastRow > 180, c.nearBottom);
        if (c.h == TextHAlignment::Center) {
            // The middle of the ink should lie at (200, 100). The vertical tolerance is wider
            // because letters need not fill their line evenly above and below.
            EXPECT_NEAR((ink.firstColumn + ink.lastColumn) / 2.0, 200, 10);
            EXPECT_NEAR((ink.firstRow + ink.lastRow) / 2.0, 100, 15);
        }
    }
}

TEST_F(DrawLabel, DrawsWhiteTextTintedByTheNodeColour)
{
    Label* label = Label::create("Score", "", 24);
    label->setColor(ColorRGB8(255, 200, 0));
    label->setPosition(Point(360, 480));
    scene->addChild(label);

    const RenderQueue queue = drawn(label);
    // The whole text is one quad with the rendered string as its texture, unlike an atlas label
    // with a quad per character.
    ASSERT_EQ(queue.quadCount(), 1u);
    const Texture2D* texture = queue.commands()[0].texture;
    ASSERT_NE(texture, nullptr);
    // The colour travels in the vertices while the pixels stay white, so a new tint needs no new
    // rendering of the text.
    EXPECT_EQ(queue.vertices()[0].color, ColorRGBA8(255, 200, 0, 255));
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    const auto& px = texture->getPixels();
    // Stepping by four visits each pixel, transparent ones included; alpha is left out of the sum
    // because it carries the glyph's shape.
    for (std::size_t i = 0; i < px.size(); i += 4)
        ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 3 * 255) << "glyph pixels are white";

    // The pointer is kept across setString() on purpose: the label must refill the same texture
    // object, and the higher version shows that its pixels were replaced.
    const unsigned version = texture->getVersion();
    label->setString("Score 100");
    EXPECT_GT(texture->getVersion(), version);
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
}

TEST_F(DrawLabel, UnknownFontFallsBackToTheDefault)
{
    const RenderedText fallback =
        FontRenderer::getInstance()->render("Quibo", "No Such Font Family", 24, Size(), TextHAlignment::Left,
                                            TextVAlignment::Top);
    const RenderedText standard =
        FontRenderer::getInstance()->render("Quibo", "", 24, Size(), TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(fallback.width, standard.width);
    // Equal widths could be a coincidence; identical pixels show that the same font was used.
    EXPECT_EQ(fallback.rgba, standard.rgba);
}

TEST_F(DrawLabel, EmptyAndHostileInputDrawNothingAndDoNotCrash)
{
    Label* empty = Label::create("", "", 24);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(drawn(empty).quadCount(), 0u);

    // The byte 0xff can't occur in UTF-8, and 0xc3 opens a two-byte sequence that the string's end
    // cuts off. The label must still lay out the rest.
    const std::string broken = std::string("ok") + '\xff' + '\xc3';
    Label* garbled = Label::create(broken, "", 24, Size(50, 0), TextHAlignment::Center);
    EXPECT_GT(garbled->getContentSize().height, 0);

    // Font size and area are far beyond what a bitmap could hold, so the result has to be capped
    // at 4096 on each side instead of being allocated as asked.
    Label* huge = Label::create("big", "", 1e9f, Size(1e9f, 1e9f), TextHAlignment::Center);
    EXPECT_LE(huge->getContentSize().width, 4096);
    EXPECT_LE(huge->getContentSize().height, 4096);
}

} // namespace
