// The layer pager: pages in a row, one-page slides, the ends of the row, and wrapping around when
// looping.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/ui/AUILayerPager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Point;
using engine::Size;

constexpr float kPage = 720;  // the pager is as large as the window

// Starts each test with three pages in a pager that is on stage, since the slides need running
// frames to move.
class LayerPagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        pager = AUILayerPager::create();
        ASSERT_NE(pager, nullptr);
        runNewScene()->addChild(pager);
        // This sets no limit: one test adds a fourth page.
        pager->reserve(3);
        for (int i = 0; i < 3; ++i) {
            pages.push_back(engine::Layer::create());
            ASSERT_TRUE(pager->addLayer(pages.back()));
        }
    }

    // The extra 0.05 seconds carries the clock safely past the end, so that rounding in the frame
    // steps can't leave a slide unfinished.
    void finishSlide() { stepSeconds(pager->getSlideDuration() + 0.05f); }

    // Each page's x in page widths, e.g. "0 1 2".
    std::string row() const
    {
        std::string text;
        for (const engine::Layer* page : pages) {
            if (!text.empty())
                text += ' ';
            // Rounds before the conversion, because a plain cast would turn a page at 719.99 into
            // 0 instead of 1.
            text += std::to_string(static_cast<int>(std::lround(page->getPositionX() / kPage)));
        }
        return text;
    }

    AUILayerPager* pager = nullptr;
    // Plain pointers without a reference of their own: the pager keeps the pages alive, so they
    // must not be used after removeAll().
    std::vector<engine::Layer*> pages;
};

// Each page is placed one pager width after the one before, so the third sits at 2 * 720 = 1440.
TEST_F(LayerPagerTest, PagesFormARowToTheRightAndTheFirstIsCurrent)
{
    EXPECT_EQ(pager->getPageCount(), 3u);
    EXPECT_EQ(pager->getCurrentPageIndex(), 0);
    EXPECT_EQ(pager->getCurrentPage(), pages[0]);
    EXPECT_EQ(pages[1]->getContentSize(), pager->getContentSize()) << "fitted to the pager";
    EXPECT_EQ(pages[2]->getPosition(), Point(2 * kPage, 0));
    EXPECT_EQ(pages[2]->getParent(), pager);

    EXPECT_FALSE(pager->addLayer(nullptr));
    engine::Layer* small = engine::Layer::create();
    small->setContentSize(Size(100, 50));
    // With false the page keeps its own size. Its place still follows the pager's width, at 3 *
    // 720 = 2160, and not the 100 of the page.
    ASSERT_TRUE(pager->addLayer(small, false));
    EXPECT_EQ(small->getContentSize(), Size(100, 50));
    EXPECT_EQ(small->getPosition(), Point(3 * kPage, 0));
}

// A refused move changes neither the index nor any position, and a slide in progress refuses moves
// in both directions.
TEST_F(LayerPagerTest, NextAndPrevSlideOnePageAndStopAtTheEnds)
{
    EXPECT_FALSE(pager->prev()) << "the first page has no page before it";

    ASSERT_TRUE(pager->next());
    // The index already names the new page when the slide starts, not when it ends.
    EXPECT_EQ(pager->getCurrentPageIndex(), 1);
    EXPECT_TRUE(pager->isAnimating());
    EXPECT_FALSE(pager->next()) << "refused while the slide runs";
    EXPECT_FALSE(pager->prev()) << "refused while the slide runs";
    finishSlide();
    EXPECT_FALSE(pager->isAnimating());
    // The whole row has moved one page to the left: page 0 is at -720 and page 1 in view.
    EXPECT_EQ(row(), "-1 0 1");

    ASSERT_TRUE(pager->next());
    finishSlide();
    EXPECT_EQ(pager->getCurrentPageIndex(), 2);
    EXPECT_EQ(pager->getCurrentPage(), pages[2]);
    EXPECT_EQ(row(), "-2 -1 0");
    EXPECT_FALSE(pager->next()) << "the last page without loop";
    EXPECT_EQ(row(), "-2 -1 0");

    ASSERT_TRUE(pager->prev());
    finishSlide();
    EXPECT_EQ(pager->getCurrentPageIndex(), 1);
    EXPECT_EQ(row(), "-1 0 1");
}

// Looping, the first page follows the last and the last precedes the first; every slide brings
// exactly one page into view.
TEST_F(LayerPagerTest, WithLoopTheRowWrapsAround)
{
    pager->setLoop(true);
    EXPECT_TRUE(pager->isLoop());
    struct Move {
        bool forward;
        int index;
    };
    // Starting from page 0, the third move wraps forward from 2 to 0 and the sixth wraps back from
    // 0 to 2. The moves after each wrap check that the row is still in order for the next slide.
    const Move moves[] = {{true, 1}, {true, 2}, {true, 0}, {true, 1}, {false, 0}, {false, 2}, {false, 1}, {true, 2}};
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << (m.forward ? "next" : "prev") << " to " << m.index);
        ASSERT_TRUE(m.forward ? pager->next() : pager->prev());
        finishSlide();
        EXPECT_EQ(pager->getCurrentPageIndex(), m.index);
        // Only the current page has a fixed place here. A looping pager may keep the others on
        // either side, so they just have to be at least one page width away.
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const float x = pages[i]->getPositionX();
            if (static_cast<int>(i) == m.index)
                EXPECT_NEAR(x, 0, 0.01f) << "the current page is in view";
            else
                EXPECT_GE(std::fabs(x), kPage - 0.01f) << "page " << i << " is out of view";
        }
    }
}

// With a single page, the next and the previous page would both be the current one, so both moves
// are refused and the page stays put.
TEST_F(LayerPagerTest, ALoopingPagerWithOnePageHasNothingToWrapTo)
{
    engine::Scene* scene = runNewScene();  // replacing the scene runs a frame: create after it
    AUILayerPager* single = AUILayerPager::create();
    scene->addChild(single);
    single->setLoop(true);
    engine::Layer* only = engine::Layer::create();
    ASSERT_TRUE(single->addLayer(only));
    EXPECT_FALSE(single->next());
    EXPECT_FALSE(single->prev());
    EXPECT_EQ(only->getPosition(), Point(0, 0));
}

// An empty pager reports index -1 and a null page, and refuses to move. The next page added must
// start the row again at 0 and become current.
TEST_F(LayerPagerTest, RemoveAllEmptiesThePager)
{
    pager->removeAll();
    EXPECT_EQ(pager->getPageCount(), 0u);
    EXPECT_EQ(pager->getCurrentPageIndex(), -1);
    EXPECT_EQ(pager->getCurrentPage(), nullptr);
    EXPECT_EQ(pager->getChildrenCount(), 0u);
    EXPECT_FALSE(pager->next());

    engine::Layer* fresh = engine::Layer::create();
    ASSERT_TRUE(pager->addLayer(fresh));
    EXPECT_EQ(pager->getCurrentPage(), fresh);
    EXPECT_EQ(fresh->getPosition(), Point(0, 0));
}

} // namespace
