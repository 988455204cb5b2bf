// Number-atlas labels: one quad per character from a row of equal glyphs.
#include "draw_support.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/LabelAtlas.h"

using namespace engine;
using drawtest::DrawTest;

namespace {

using DrawLabelAtlas = DrawTest;

// The room numbers: 11 glyphs of 14 × 20, from "/" to "9".
const char* const kRoomNumbers = "image/select_number_room.png";

// The width follows from the string's length alone, so it has to change with each setString() call
// without the label being recreated.
TEST_F(DrawLabelAtlas, ContentSizeIsLengthTimesGlyphSize)
{
    LabelAtlas* label = LabelAtlas::create("00/00", kRoomNumbers, 14, 20, '/');
    ASSERT_NE(label, nullptr);
    // Five characters times 14 give the width 70; the height is that of the single glyph row.
    EXPECT_EQ(label->getContentSize(), Size(70, 20));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0));
    EXPECT_FALSE(label->getTexture()->isStandIn());

    label->setString("7");
    EXPECT_EQ(label->getContentSize(), Size(14, 20));
    // An empty string loses its width only; the height of the glyph row stays.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 20));
}

TEST_F(DrawLabelAtlas, EachCharacterIsAQuadOfItsGlyphCell)
{
    LabelAtlas* label = LabelAtlas::create("0/9", kRoomNumbers, 14, 20, '/');
    label->setPosition(Point(100, 200));
    scene->addChild(label);

    const RenderQueue queue = drawn(label);
    ASSERT_EQ(queue.quadCount(), 3u);
    EXPECT_EQ(triangleCommands(queue), 1u);
    // A character's cell is its distance from the start character "/": "0" is 1, "/" is 0 and "9"
    // is 10, so cell 10 ends exactly at u = 11/11 = 1.
    const float cell = 1.0f / 11;
    struct Expected {
        float left, u;
    };
    const Expected glyphs[] = {{100, 1 * cell}, {114, 0}, {128, 10 * cell}};  // '0', '/', '9'
    for (std::size_t i = 0; i < 3; ++i) {
        // Each quad has four vertices, the top left at offset 0 and the bottom right at offset 3.
        // With y growing upwards, the top edge is 200 + 20 = 220 while its v is 0.
        const Vertex& topLeft = queue.vertices()[i * 4];
        const Vertex& bottomRight = queue.vertices()[i * 4 + 3];
        EXPECT_FLOAT_EQ(topLeft.x, glyphs[i].left) << i;
        EXPECT_FLOAT_EQ(topLeft.y, 220) << i;
        EXPECT_FLOAT_EQ(bottomRight.x, glyphs[i].left + 14) << i;
        EXPECT_FLOAT_EQ(bottomRight.y, 200) << i;
        EXPECT_NEAR(topLeft.u, glyphs[i].u, 1e-6) << i;
        EXPECT_NEAR(bottomRight.u, glyphs[i].u + cell, 1e-6) << i;
        EXPECT_FLOAT_EQ(topLeft.v, 0) << i;
        EXPECT_FLOAT_EQ(bottomRight.v, 1) << i;
    }
}

TEST_F(DrawLabelAtlas, CharacterOutsideTheAtlasLeavesAnEmptyCell)
{
    // Neither "a" nor ":" has a glyph: ":" follows "9" directly, so its index 11 is one past the
    // last cell. Both still count towards the width, 4 × 14 = 56.
    LabelAtlas* label = LabelAtlas::create("1a:2", kRoomNumbers, 14, 20, '/');
    EXPECT_EQ(label->getContentSize(), Size(56, 20));
    const RenderQueue queue = drawn(label);
    ASSERT_EQ(queue.quadCount(), 2u);
    // Vertex 0 opens the first quad and vertex 4 the second, since skipped characters add no
    // vertices. The "2" has index 3 in the string, hence 3 × 14 = 42.
    EXPECT_FLOAT_EQ(queue.vertices()[0].x, 0);
    EXPECT_FLOAT_EQ(queue.vertices()[4].x, 42);  // the "2" keeps its fourth cell
}

} // namespace
