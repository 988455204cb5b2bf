// The rating bar: its width, what it shows for each rating, and growing and shrinking the row.

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "support/EngineFixture.h"

namespace {

// Puts a bar of three lamps, spaced 19 apart, into a fresh scene and checks it from two sides: the
// visibility flags of its sprites and the quads recorded for the last frame. shown() turns the
// paired on and off sprites into a short row such as "oo-", which the tests compare after calls to
// setRating and setMax. Quad counts are read after step(), since they describe a finished frame
// and not the current flags.
const char* const kOn = "image/main_patlite_on.png";
const char* const kOff = "image/main_patlite_off.png";

class RatingBarTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The lamp size is read from the image itself, so the expected widths below follow the
        // artwork.
        symbol = engine::TextureCache::getInstance()->addImage(kOn)->getContentSize();
        bar = AUIRatingHorizontalBar::create(kOn, kOff, 3, 19);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use bar
        // without a null check.
        ASSERT_NE(bar, nullptr);
        // The bar has to be in the running scene for step() to draw it.
        runNewScene()->addChild(bar);
    }

    // What each position shows: 'o' on, '-' off, ' ' nothing, '!' both (never allowed).
    std::string shown() const
    {
        std::string row;
        const auto& on = bar->getOnSprites();
        const auto& off = bar->getOffSprites();
        // A length mismatch is reported here, and the loop then stops at the shorter list, so no
        // index runs past its end.
        EXPECT_EQ(on.size(), off.size());
        for (std::size_t i = 0; i < on.size() && i < off.size(); ++i) {
            const bool a = on[i]->isVisible(), b = off[i]->isVisible();
            row += a && b ? '!' : a ? 'o' : b ? '-' : ' ';
        }
        return row;
    }

    float widthFor(int symbols, float spacing) const
    {
        // A row of n symbols has n - 1 gaps: 5 lamps at spacing 19 are five widths plus 76. The
        // count must be at least 1.
        return static_cast<float>(symbols) * symbol.width + static_cast<float>(symbols - 1) * spacing;
    }

    // Quads drawn with the given image in the last frame.
    std::size_t quadsDrawnWith(const char* image) const
    {
        // Commands are matched by texture pointer, which relies on the cache answering the same
        // object for the same path.
        const engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image);
        std::size_t quads = 0;
        // A quad is two triangles, so six indices. Dividing the index count gives the same total
        // whether sprites are batched or drawn one by one: 12 indices count as 2 quads.
        for (const engine::DrawCommand& c : director()->getLastFrame().commands())
            if (c.kind == engine::DrawCommand::Kind::Triangles && c.texture == texture)
                quads += c.indexCount / 6;
        return quads;
    }

    engine::Size symbol;
    AUIRatingHorizontalBar* bar = nullptr;
};

TEST_F(RatingBarTest, ThreeLampsWithSpacing19AreThreeWidthsAnd38Wide)
{
    EXPECT_EQ(bar->getContentSize(), engine::Size(3 * symbol.width + 38, symbol.height));
    EXPECT_EQ(bar->getMax(), 3);
    EXPECT_EQ(shown(), "---");
    const auto& on = bar->getOnSprites();
    // With the anchor at the lower left corner, a position is the lamp's left edge: 0, one width +
    // 19, two widths + 38. The off sprite must sit exactly there too, as the two replace each
    // other in place.
    for (std::size_t i = 0; i < on.size(); ++i) {
        EXPECT_EQ(on[i]->getPosition(), engine::Point(static_cast<float>(i) * (symbol.width + 19), 0));
        EXPECT_EQ(on[i]->getAnchorPoint(), engine::Point(0, 0));
        EXPECT_EQ(bar->getOffSprites()[i]->getPosition(), on[i]->getPosition());
    }
}

TEST_F(RatingBarTest, ARatingLightsThatManyPositionsFromTheLeft)
{
    struct Case {
        int rating;
        const char* row;
    };
    // The last case goes from 3 back to 1 on the same bar, so lamps must also go out again.
    for (const Case& c : {Case{0, "---"}, Case{1, "o--"}, Case{2, "oo-"}, Case{3, "ooo"}, Case{1, "o--"}}) {
        SCOPED_TRACE(c.rating);
        EXPECT_TRUE(bar->setRating(c.rating));
        EXPECT_EQ(shown(), c.row);
    }
}

TEST_F(RatingBarTest, ARatingOutsideZeroToMaxIsRefusedAndChangesNothing)
{
    // Starting at 2 makes a wrong reaction visible: a reset would show "---" and a clamp to the
    // maximum "ooo".
    ASSERT_TRUE(bar->setRating(2));
    for (const int rating : {-1, 4, 100}) {
        SCOPED_TRACE(rating);
        EXPECT_FALSE(bar->setRating(rating));
        EXPECT_EQ(shown(), "oo-");
    }
}

TEST_F(RatingBarTest, WhatIsShownIsWhatIsDrawn)
{
    ASSERT_TRUE(bar->setRating(2));
    step();
    // The bar holds six sprites, but the three hidden ones must add no quads.
    EXPECT_EQ(quadsDrawnWith(kOn), 2u);
    EXPECT_EQ(quadsDrawnWith(kOff), 1u);
}

TEST_F(RatingBarTest, CreateRefusesAnEmptyRowANegativeSpacingOrAMissingName)
{
    EXPECT_EQ(AUIRatingHorizontalBar::create(kOn, kOff, 0, 19), nullptr);
    EXPECT_EQ(AUIRatingHorizontalBar::create(kOn, kOff, -2, 19), nullptr);
    EXPECT_EQ(AUIRatingHorizontalBar::create(kOn, kOff, 3, -1), nullptr);
    EXPECT_EQ(AUIRatingHorizontalBar::create(nullptr, kOff, 3, 19), nullptr);
    EXPECT_EQ(AUIRatingHorizontalBar::create(kOn, nullptr, 3, 19), nullptr);
    // The smallest accepted row: one lamp has no gap, so its width is the symbol's alone.
    AUIRatingHorizontalBar* single = AUIRatingHorizontalBar::create(kOn, kOff, 1, 0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getContentSize().width, symbol.width);
}

TEST_F(RatingBarTest, GrowingAddsEmptyPositionsAndKeepsTheOthers)
{
    ASSERT_TRUE(bar->setRating(2));
    ASSERT_TRUE(bar->setMax(5));
    EXPECT_EQ(bar->getMax(), 5);
    // The new positions show neither image until the next setRating, which then fills them with on
    // or off.
    EXPECT_EQ(shown(), "oo-  ");
    EXPECT_FLOAT_EQ(bar->getContentSize().width, widthFor(5, 19));
    EXPECT_EQ(bar->getOnSprites()[4]->getPositionX(), 4 * (symbol.width + 19));

    EXPECT_TRUE(bar->setRating(4));
    EXPECT_EQ(shown(), "oooo-");
    EXPECT_FALSE(bar->setRating(6));
}

TEST_F(RatingBarTest, ShrinkingRecomputesTheWidthAndKeepsTheRemainingState)
{
    // Growing to 5 and lighting 4 first means the cut to 2 goes through lit positions: "oooo-"
    // becomes "oo".
    ASSERT_TRUE(bar->setMax(5));
    ASSERT_TRUE(bar->setRating(4));
    ASSERT_TRUE(bar->setMax(2));
    EXPECT_EQ(shown(), "oo");
    EXPECT_FLOAT_EQ(bar->getContentSize().width, widthFor(2, 19));
    EXPECT_EQ(bar->getContentSize().height, symbol.height);
    EXPECT_FALSE(bar->setRating(3));

    EXPECT_TRUE(bar->setMax(2)) << "the same size is accepted";
    EXPECT_FALSE(bar->setMax(0));
    EXPECT_EQ(bar->getMax(), 2);
    // The sprites that were cut off must be gone from the drawing as well as from the lists.
    step();
    EXPECT_EQ(quadsDrawnWith(kOn), 2u);
    EXPECT_EQ(quadsDrawnWith(kOff), 0u);
}

} // namespace
