// Text labels: the system font, wrapping inside a text area (Japanese included), line breaks,
// alignment and re-rendering.
#include <fstream>

#include "draw_support.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FontRenderer.h"
#include "engine/scene/Label.h"
#include "support/InkCheck.h"

using namespace engine;
using drawtest::DrawTest;

namespace {

using DrawLabel = DrawTest;

// Rendered with an empty Size, so no area wraps the text and the result is the full width of one
// line. The font name is empty as in the labels under test, which makes the widths comparable at
// the same size.
float textWidth(const std::string& text, float size)
{
    return static_cast<float>(
        FontRenderer::getInstance()->render(text, "", size, Size(), TextHAlignment::Left, TextVAlignment::Top).width);
}

// Puts the separator between lines but not before the first or after the last: {"a", "b"} with " "
// gives "a b". Comparing the result with the source text shows whether wrapping lost or added
// anything.
std::string joined(const std::vector<std::string>& lines, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? separator : "") + lines[i];
    return out;
}

// Columns (or rows) of the rendered text that hold any ink.
struct Ink {
    // Counted from the left and the top, both ends included; -1 stays when no pixel counts as ink.
    int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
};

Ink inkOf(const RenderedText& text)
{
    Ink ink;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            // Four bytes a pixel, row by row, with alpha last: in a text 400 wide, x 5 and y 2
            // read byte (2 * 400 + 5) * 4 + 3 = 3223. Below half opacity a pixel is skipped, so
            // faint smoothed edges do not widen the ink.
            if (text.rgba[static_cast<std::size_t>((y * text.width + x) * 4 + 3)] < 128)
                continue;
            if (ink.firstColumn < 0 || x < ink.firstColumn) ink.firstColumn = x;
            if (x > ink.lastColumn) ink.lastColumn = x;
            // Rows come from top to bottom, so the first hit settles firstRow and the latest one
            // is lastRow. Columns start again on each row and need the comparisons above.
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
    EXPECT_TRUE(std::ifstream(path).good()) << path;
}

TEST_F(DrawLabel, WithoutAreaTheContentSizeIsTheTextSize)
{
    Label* label = Label::create("Room 01", "", 24);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 24 * 2);
    EXPECT_GE(size.height, 24);
    // From 24 up to, but not reaching, 48 there is room for one line and not for two.
    EXPECT_LT(size.height, 24 * 2);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(label->getLines(), std::vector<std::string>{"Room 01"});

    // The new size is read straight after setString, with no draw in between, so the label has to
    // measure again by then. Still one line, it grows in width only.
    label->setString("Room 01 and more");
    EXPECT_GT(label->getContentSize().width, size.width);
    EXPECT_EQ(label->getContentSize().height, size.height);
}

TEST_F(DrawLabel, EnglishWrapsAtSpacesInsideTheArea)
{
    const std::string text = "Touch the cells where the jewels were before the lights went out.";
    const float width = 300;
    Label* label = Label::create(text, "", 28, Size(width, 0), TextHAlignment::Left);
    const auto& lines = label->getLines();
    // Required first, because text left in one piece would pass the comparison below without
    // having been wrapped.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(joined(lines, " "), text);  // broken only at spaces, none lost
    for (const std::string& line : lines)
        EXPECT_LE(textWidth(line, 28), width) << line;
    // The content takes the width of the area, not that of its longest line.
    EXPECT_EQ(label->getContentSize().width, width);
}

TEST_F(DrawLabel, JapaneseWithoutSpacesWrapsInsideTheArea)
{
    const std::string text = "部屋の明かりが消える前に宝石の場所を覚えてください。";
    const float width = 200;
    Label* label = Label::create(text, "", 26, Size(width, 400), TextHAlignment::Left);
    const auto& lines = label->getLines();
    ASSERT_GE(lines.size(), 2u);
    // Nothing was there to drop at a break, so the lines must add up to the exact bytes of the
    // source.
    EXPECT_EQ(joined(lines, ""), text);
    for (const std::string& line : lines)
        EXPECT_LE(textWidth(line, 26), width) << line;
    EXPECT_EQ(label->getContentSize(), Size(width, 400));
}

TEST_F(DrawLabel, NewlinesBreakLines)
{
    Label* label = Label::create("first\nsecond\n\nfourth", "", 20);
    // The blank line between two newlines keeps its own entry. The outer parentheses are needed
    // because the macro would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"first", "second", "", "fourth"}));
    Label* single = Label::create("first", "", 20);
    // Four lines against one; were the empty line given no height, the ratio would be nearer
    // three.
    EXPECT_GT(label->getContentSize().height, 3.5f * single->getContentSize().height);
}

TEST_F(DrawLabel, AlignsInsideTheArea)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        // Whether ink must come within 20 pixels of that edge of the 400 × 200 area. False is
        // checked too, so the centred case has to stay clear of all four edges.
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
        // Stops here on a blank picture: its -1 would pass as "near left" and "near top" in the
        // comparisons that follow.
        ASSERT_GE(ink.firstColumn, 0) << "nothing drawn";
        EXPECT_EQ(ink.firstColumn < 20, c.nearLeft);
        EXPECT_EQ(ink.lastColumn > 380, c.nearRight);
        EXPECT_EQ(ink.firstRow < 20, c.nearTop);
        EXPECT_EQ(ink.lastRow > 180, c.nearBottom);
        if (c.h == TextHAlignment::Center) {
            // The middle is the mean of the outermost inked columns: 160 and 239 would give 199.5,
            // well within 10 of 200. Vertically the tolerance is wider, as the glyphs need not
            // fill the height of their line evenly.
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
    ASSERT_EQ(queue.quadCount(), 1u);
    const Texture2D* texture = queue.commands()[0].texture;
    ASSERT_NE(texture, nullptr);
    // The node's colour travels in the vertices while the texture stays white, so one picture of
    // the text serves any tint.
    EXPECT_EQ(queue.vertices()[0].color, ColorRGBA8(255, 200, 0, 255));
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    const auto& px = texture->getPixels();
    // Transparent pixels are included. Bytes end at 255, so a sum of 765 means that red, green and
    // blue are each full. ASSERT ends the test at the first wrong pixel instead of reporting
    // thousands.
    for (std::size_t i = 0; i < px.size(); i += 4)
        ASSERT_EQ(px[i] + px[i + 1] + px[i + 2], 3 * 255) << "glyph pixels are white";

    // The pointer taken from the queue is used again after the text changes: the label must redraw
    // into the same texture object, and the higher version tells that its pixels are new.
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
    // Two different fonts could share a width by chance, so the pixels are compared as well.
    EXPECT_EQ(fallback.rgba, standard.rgba);
}

TEST_F(DrawLabel, EmptyAndHostileInputDrawNothingAndDoNotCrash)
{
    Label* empty = Label::create("", "", 24);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(drawn(empty).quadCount(), 0u);

    // 0xff occurs nowhere in UTF-8, and 0xc3 opens a two-byte character that is cut off here. The
    // valid "ok" in front still has to give the label a height.
    const std::string broken = std::string("ok") + '\xff' + '\xc3';
    Label* garbled = Label::create(broken, "", 24, Size(50, 0), TextHAlignment::Center);
    EXPECT_GT(garbled->getContentSize().height, 0);

    // Both the font size and the area are far beyond any texture, so the result must be held to
    // 4096 a side.
    Label* huge = Label::create("big", "", 1e9f, Size(1e9f, 1e9f), TextHAlignment::Center);
    EXPECT_LE(huge->getContentSize().width, 4096);
    EXPECT_LE(huge->getContentSize().height, 4096);
}

} // namespace

// Text is whole at every scale a frame draws it at: each line fits the box it is wrapped to with its
// overhangs, and the box is tall enough for the last line's descenders and the accents above the
// first. The renderer keeps a pixel clear round the ink, so ink on the box's edge is a cut glyph.
TEST_F(DrawLabel, TextIsWholeAtEveryScale)
{
    struct Case {
        const char* text;
        float size;
        float width;   // 0: no area, the text's own width
        TextHAlignment alignment;
    };
    // Chosen for glyphs that leave their box easily: "J" and "j" can reach left of their start,
    // "y", "p" and "g" hang below the line, and "Ÿ" and "Å" rise above the capitals.
    const Case cases[] = {
        {"Touch the cells where the jewels were. Jewels of one colour in a row score 100, 200, 300 and so on; "
         "an empty cell is a miss, a trap costs one of your three lives.",
         22, 552, TextHAlignment::Center},
        {"Ranking", 40, 552, TextHAlignment::Center},
        {"How to play", 40, 0, TextHAlignment::Left},
        {"jQuery gypsy", 30, 0, TextHAlignment::Right},
        {"Ÿ Ça déjà vu, Ångström", 30, 300, TextHAlignment::Left},
        {"宝石があったマスをタッチ。同じ色を続けて取ると100、200、300点…", 22, 300, TextHAlignment::Center},
        {"Music credit:the game's own generator (about.html)", 40, 0, TextHAlignment::Center},
    };
    // Uneven scales give fractional glyph sizes, where rounding could cost a pixel: 22 points are
    // 16.5 pixels at 0.75 and about 58.7 at 8/3.
    for (const float scale : {0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 8.0f / 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " at " << c.size << " points, " << scale << " pixels a point");
            const RenderedText text = FontRenderer::getInstance()->render(c.text, "", c.size, Size(c.width, 0),
                                                                          c.alignment, TextVAlignment::Top, scale);
            // An empty picture has no ink on its edges and would pass the next check unseen.
            ASSERT_FALSE(text.rgba.empty());
            EXPECT_EQ(testsupport::cutSides(text), "");
            if (c.width > 0) {
                // The width comes back in the units of the area, not in scaled pixels: 300 is
                // expected at 0.5 and at 2 alike.
                EXPECT_EQ(text.width, static_cast<int>(c.width)) << "wrapped to the width it is drawn at";
            }
        }
    }
}
