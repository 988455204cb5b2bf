// The real game's room select stands still and draws no frame while it is left alone; a change (a
// touch, a resize, a timer firing, a volume step on the options) is drawn in the very frame it
// happens; with every frame drawn, the still screen draws the same draw list.

#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "framework/ui/AUIVolumeController.h"
#include "game/scene/MyOptionLayer.h"
#include "tests/game/scene_main_fixture.h"

namespace scenetest {
namespace {

constexpr int kStillFrames = 120;   // two seconds of a screen left alone

class StillFramesTest : public SceneTest {
public:
    void SetUp() override
    {
        SceneTest::SetUp();
        director()->setDrawEveryFrame(false);   // whatever the environment asks: this is the test of skipping
    }

    GameHarness& harness() const { return *game; }
    engine::Director* director() const { return game->director(); }
    unsigned long drawn() const { return director()->getDrawnFrames(); }
    SceneSelect* select() const { return game->sceneAs<SceneSelect>(); }
    MyOptionLayer* options() const { return game->sceneAs<SceneTitle>()->getOptionLayer(); }

    // Steps until a whole second passes without a frame drawn: the screen has come to rest.
    bool settle(int maxFrames = 1200)
    {
        int quiet = 0;
        for (int frames = 0; frames < maxFrames && quiet < 60; ++frames) {
            game->step();
            quiet = director()->wasLastFrameDrawn() ? 0 : quiet + 1;
        }
        return quiet >= 60;
    }

    // Frames drawn while the screen is left alone for two seconds.
    unsigned long drawnWhileLeftAlone()
    {
        const unsigned long before = drawn();
        game->step(kStillFrames);
        return drawn() - before;
    }

    void reachTheRoomSelect()
    {
        game->tap(game->sceneAs<SceneTitle>()->getStartItem());
        ASSERT_TRUE(game->waitForScene(SCENE_INDEX_SELECT));
    }

    void openOptions()
    {
        game->tap(game->sceneAs<SceneTitle>()->getOptionItem());
        ASSERT_TRUE(options()->isVisible());
    }
};

// One change on a screen, made by `change` in the frame it runs last.
struct Change {
    const char* name;
    std::function<void(StillFramesTest&)> reach;
    bool still;   // the screen reached draws nothing while it is left alone
    std::function<void(StillFramesTest&)> change;
    bool inTheDrawList = true;   // the draw list changes (else only the view: the same list drawn anew)
};

const Change kChanges[] = {
    {"ATouchOnTheRoomSelect", [](StillFramesTest& t) { t.reachTheRoomSelect(); }, true,
     [](StillFramesTest& t) {
         // The tap starts the fade into the room; at its start the fade covers nothing, so the
         // picture first changes in the frame after, which is drawn.
         t.harness().tap(t.select()->getTile(0));
         ASSERT_NE(t.harness().transition(), nullptr) << "the tap starts the fade into the room";
         t.harness().step();
     }},
    {"AResizeOfTheSurface", [](StillFramesTest& t) { t.reachTheRoomSelect(); }, true,
     [](StillFramesTest& t) {
         t.harness().backend()->setFrameSize(engine::Size(600, 960));
         t.harness().step();
     },
     false},
    {"ATimerFiringWhileTheRoomSelectIsStill", [](StillFramesTest& t) { t.reachTheRoomSelect(); }, true,
     [](StillFramesTest& t) {
         // Half a second on, a timer hides the first tile; nothing is drawn until it fires.
         engine::MenuItemImage* const tile = t.select()->getTile(0);
         tile->runAction(engine::Sequence::create(
             {engine::DelayTime::create(0.5f), engine::Hide::create()}));
         for (int frames = 0; tile->isVisible(); ++frames) {
             ASSERT_LT(frames, 60) << "the timer never fired";
             t.harness().step();
             if (tile->isVisible()) {
                 ASSERT_FALSE(t.director()->wasLastFrameDrawn()) << "drawn before the timer fired";
             }
         }
     }},
    {"AVolumeStepOnTheOptions", [](StillFramesTest& t) { t.openOptions(); }, false,
     [](StillFramesTest& t) {
         AUIVolumeController* const music = t.options()->getMusicController();
         t.harness().touchDown(GameHarness::centerOf(music->getDownItem()));
         t.harness().touchUp(GameHarness::centerOf(music->getDownItem()));
         ASSERT_EQ(music->getVolumeLabel()->getString(), "7");
     }},
};

class StillFramesChange : public StillFramesTest, public ::testing::WithParamInterface<Change> {};

TEST_P(StillFramesChange, IsDrawnInTheFrameItHappens)
{
    const Change& change = GetParam();
    change.reach(*this);
    if (HasFatalFailure())
        return;
    if (change.still) {
        ASSERT_TRUE(settle()) << "the screen never came to rest";
        EXPECT_EQ(drawnWhileLeftAlone(), 0u) << "a still screen draws no frame";
    }
    const engine::RenderQueue before = director()->getLastFrame();
    const unsigned long drawnBefore = drawn();
    change.change(*this);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(director()->wasLastFrameDrawn()) << "the frame of the change is drawn";
    EXPECT_GT(drawn(), drawnBefore);
    if (change.inTheDrawList) {
        EXPECT_FALSE(director()->getLastFrame().drawsSameAs(before)) << "and shows the change";
    }
    game->stepUntil([&] { return game->transition() == nullptr; });
}

INSTANTIATE_TEST_SUITE_P(Changes, StillFramesChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) { return param.param.name; });

// Drawing every frame, the room select draws each frame the very draw list it keeps otherwise.
TEST_F(StillFramesTest, EveryFrameDrawnShowsTheSameRoomSelect)
{
    reachTheRoomSelect();
    ASSERT_TRUE(settle());
    const engine::RenderQueue kept = director()->getLastFrame();
    director()->setDrawEveryFrame(true);
    const unsigned long before = drawn();
    game->step(10);
    EXPECT_EQ(drawn() - before, 10u);
    EXPECT_TRUE(director()->getLastFrame().drawsSameAs(kept));
}

} // namespace
} // namespace scenetest
