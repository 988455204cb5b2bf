/*
 * Drives the running game by taps from the logo to the room select, clearing one room and failing
 * the next, and checks the scores, stored records, open tiles and host requests on the way.
 * Journey wraps the harness with waits that step frames until a condition holds or a frame limit
 * runs out, so touches on a room go out when it can take them. The steps build on each other: the
 * clear of room 00 leads to room 01, and the event list at the end covers both rooms. The route
 * runs once for each drawing mode.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/AUIToggleButton.h"
#include "game/room/MyStage00.h"
#include "game/room/MyStage01.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "tests/game/scene_main_fixture.h"

namespace scenetest {
namespace {

// Plays the rooms of the journey through the real input path, as a player would.
class Journey {
public:
    explicit Journey(GameHarness& game_) : game(game_) {}

    SceneMain* scene() const { return game.sceneAs<SceneMain>(); }
    // Looked up afresh on each call, because Next replaces the room layer and a pointer kept from
    // the earlier room would be the wrong one.
    MyAbstractStageLayer* room() const { return scene()->getRoomLayer(); }

    // Answers false when maxFrames run out before the mode is reached, so callers have to assert
    // the result.
    bool waitForMode(int mode, int maxFrames = 1200)
    {
        return game.stepUntil([&] { return scene()->getCurrentMode() == mode; }, maxFrames);
    }

    // Pages through the hero's speech, flips the breaker and waits for the lights to go out.
    bool startPlay()
    {
        // A room that is not a speaking one gives null here, which skips the loop and goes
        // straight on to the breaker.
        auto* speaking = dynamic_cast<MyAbstractStageSpeakLayer*>(room());
        for (int frames = 0; speaking && !speaking->isSpeechFinished(); ++frames) {
            // Each pass either taps or steps a frame, so a speech that stops advancing ends in
            // false instead of hanging the test.
            if (frames > 3000)
                return false;
            MySpeakLayer* const box = speaking->getSpeakLayer();
            if (box->isSpeaking() && !box->isTurningPage() && box->isTouchEnabledLayer()) {
                const engine::Rect bounds = box->getBoundingBox();
                // The bounding box is in the parent's coordinates, so the parent has to turn its
                // middle into the world point to tap.
                game.tap(box->getParent()->convertToWorldSpace(engine::Point(bounds.getMidX(), bounds.getMidY())));
            } else {
                game.step();
            }
        }
        AUIToggleButton* const breaker = room()->getBreakerButton();
        if (!game.stepUntil([&] { return breaker->isTouchEnabledButton(); }, 600))
            return false;
        game.tap(GameHarness::centerOf(breaker));
        return game.stepUntil([&] { return room()->isPlayMode(); }, 600);
    }

    // Touches a point once the room takes touches again.
    bool touchWhenPlaying(const engine::Point& point)
    {
        // Play mode alone is not enough: the touch also waits for the caution animation to end,
        // which matters when touches follow one another as in room 01.
        if (!game.stepUntil([&] { return room()->isPlayMode() && !room()->isAnimateCautionLayer(); }, 600))
            return false;
        game.tap(point);
        return true;
    }

private:
    GameHarness& game;
};

// The same journey whether the frames that show nothing new are skipped or every frame is drawn.
class SceneJourney : public ::testing::TestWithParam<bool> {};

TEST_P(SceneJourney, FromTheLogoThroughAPerfectRoomZeroAndACaughtRoomOneBackToTheRoomSelect)
{
    GameHarness game;
    game.launch();
    // Set before the first wait, so that the way to the title already runs in the chosen drawing
    // mode.
    game.director()->setDrawEveryFrame(GetParam());
    ASSERT_TRUE(game.waitForScene(SCENE_INDEX_TITLE));
    game.tap(game.sceneAs<SceneTitle>()->getStartItem());
    ASSERT_TRUE(game.waitForScene(SCENE_INDEX_SELECT));
    game.tap(game.sceneAs<SceneSelect>()->getTile(0));
    ASSERT_TRUE(game.waitForScene(SCENE_INDEX_MAIN));

    Journey journey(game);
    ASSERT_TRUE(journey.waitForMode(SceneMain::MODE_PLAYING));
    ASSERT_NE(dynamic_cast<MyStage00*>(journey.room()), nullptr);
    EXPECT_TRUE(journey.scene()->isFirstStage());

    // Room 00: the green jewel and the red one in the middle column, between the two lasers.
    ASSERT_TRUE(journey.startPlay());
    ASSERT_TRUE(journey.touchWhenPlaying(board::cellCenter(2, 4)));
    ASSERT_TRUE(journey.touchWhenPlaying(board::cellCenter(2, 1)));
    ASSERT_TRUE(journey.waitForMode(SceneMain::MODE_RESULT_WAIT));

    SceneMain* const scene = journey.scene();
    EXPECT_TRUE(scene->getPerfectBanner()->isVisible());
    EXPECT_EQ(litStars(scene->getStarBar()), 3);
    EXPECT_EQ(scene->getScoreNumber()->getString(), "200");
    EXPECT_EQ(scene->getLifeBonusNumber()->getString(), "300");
    const int total = std::stoi(scene->getTotalNumber()->getString());
    // The 500 is the 200 scored plus 300 for the lives. The time bonus depends on how long the
    // play took, so it is read from the screen: a bonus of 40 would need a total of 540.
    EXPECT_EQ(total, 500 + std::stoi(scene->getTimeBonusNumber()->getString()));
    EXPECT_EQ(MyResultManager::sharedManager()->getValue(0).getState(), 3);
    EXPECT_EQ(MyResultManager::sharedManager()->getValue(0).getScore(), total);
    ASSERT_TRUE(scene->getNextItem()->isVisible());

    // Room 01, straight on: caught by the laser along the bottom row on the third touch.
    game.tap(scene->getNextItem());
    // Next stays in the same SceneMain and changes its room, so `scene` remains usable until
    // Select leaves for another scene.
    ASSERT_TRUE(journey.waitForMode(SceneMain::MODE_PLAYING));
    ASSERT_NE(dynamic_cast<MyStage01*>(journey.room()), nullptr);
    EXPECT_EQ(scene->getStageNo(), 1);
    EXPECT_FALSE(scene->isFirstStage());
    ASSERT_TRUE(journey.startPlay());
    for (int hit = 0; hit < 3; ++hit)
        ASSERT_TRUE(journey.touchWhenPlaying(board::cellCenter(2, 0)));
    ASSERT_TRUE(journey.waitForMode(SceneMain::MODE_RESULT_WAIT));
    EXPECT_TRUE(scene->getIncompleteBanner()->isVisible());
    EXPECT_FALSE(scene->getNextItem()->isVisible()) << "room 01 has never been cleared";

    game.tap(scene->getSelectItem());
    ASSERT_TRUE(game.waitForScene(SCENE_INDEX_SELECT));
    const SceneSelect* const select = game.sceneAs<SceneSelect>();
    // An open tile carries its room number as its tag. Room 01 is open although its own attempt
    // failed, while room 02 stays locked because room 01 has not been cleared.
    EXPECT_EQ(select->getTile(0)->getTag(), 0);
    EXPECT_EQ(select->getTile(1)->getTag(), 1) << "room 01 is open";
    EXPECT_EQ(select->getTile(2)->getTag(), SceneSelect::kLockedTag);
    // Starting at -1 tells a tile without a rating bar from one whose bar has no star lit.
    int roomZeroStars = -1;
    for (const engine::Node* child : select->getTile(0)->getChildren())
        if (auto* bar = dynamic_cast<const AUIRatingHorizontalBar*>(child))
            roomZeroStars = litStars(bar);
    EXPECT_EQ(roomZeroStars, 3);

    // The requests of the whole way, in the order the host saw them.
    std::vector<std::string> events;
    for (const HostRequest& request : game.host().find("onRequestEvent"))
        events.push_back(request.line());
    const std::vector<std::string> expected = {
        "onRequestEvent -1 0 1 2",                                                     // logo
        "onRequestEvent 3 0 1 4", "onRequestEvent 3 2 5 6", "onRequestEvent 3 1 8 9",  // room 00
        "onRequestEvent 3 2 5 6", "onRequestEvent 3 1 8 9",                            // room 01
        "onRequestEvent 3 3 -1 -1",                                                    // left
    };
    // Comparing the whole lists also catches extra, missing or reordered requests.
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(Drawing, SceneJourney, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "EveryFrame" : "ChangedFramesOnly";
});

} // namespace
} // namespace scenetest
