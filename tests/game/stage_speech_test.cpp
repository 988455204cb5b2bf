/*
 * Plays the speech of a tutorial room through simulated touches and stepped time, checking box,
 * pages, sounds and breaker lock after each stage. A test hands its pages to buildSpeechRoom,
 * which creates the room on the play scene and starts an attempt. The box must then be waited in
 * before a touch counts, and each page turn waited out before the next. The last tests start
 * further attempts on the same room to see when the speech is repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "tests/game/stage_support.h"

namespace {

// A tutorial room with the pages the test gives and one jewel.
class SpeechRoom : public MyAbstractStageSpeakLayer {
public:
    // Static because create() takes nothing but the frame: the texts have to be in place before
    // init() runs.
    static std::vector<std::string> pages;

    static SpeechRoom* create(const StageFrame& frame) { return createStage<SpeechRoom>(frame); }

    bool init(const StageFrame& frame) override
    {
        if (!MyAbstractStageSpeakLayer::init(frame))
            return false;
        for (const std::string& page : pages)
            speakLayer->addString(page.c_str());
        // A null text must add no page; the three-page test relies on this when it counts exactly
        // 3.
        speakLayer->addString(nullptr);
        jewelLayer->addJewelGreen(0, 0);
        return true;
    }
};

std::vector<std::string> SpeechRoom::pages;

class StageSpeech : public StageFixture {
protected:
    // The pages are assigned before buildStage, whose create() call already reads them in init().
    // The null builder adds nothing to the room, so its one jewel comes from init().
    SpeechRoom* buildSpeechRoom(std::vector<std::string> pages)
    {
        SpeechRoom::pages = std::move(pages);
        room = buildStage<SpeechRoom>(nullptr);
        return room;
    }

    MySpeakLayer* box() const { return room->getSpeakLayer(); }
    engine::Point insideBox() const
    {
        const engine::Rect r = box()->getBoundingBox();
        return engine::Point(r.getMidX(), r.getMidY());
    }

    // The box grows in over 0.5 s when the scene was not entered from the room select.
    void waitForTheBox() { stepSeconds(0.5f + 2 * kStep); }
    void waitForThePage() { stepSeconds(0.5f + 2 * kStep); }

    // Null until buildSpeechRoom has run; box() and insideBox() dereference it, so a test builds
    // the room first.
    SpeechRoom* room = nullptr;
};

TEST_F(StageSpeech, TheSpeechBoxSitsCentredAboveTheRoomAndGrowsIn)
{
    buildSpeechRoom({"one"});
    EXPECT_EQ(box()->getParent(), static_cast<engine::Node*>(room));
    EXPECT_EQ(box()->getZOrder(), MyAbstractStageSpeakLayer::kSpeakZ);
    const engine::Point origin = scene->getValidGameContentOrigin();
    // Subtracting half the picture, 520 / 2 = 260 and 288 / 2 = 144, makes the expected position
    // the lower left corner of a centred box.
    const engine::Size size = scene->getValidGameContentSize();
    // The box picture is 520 x 288 points.
    EXPECT_EQ(box()->getPosition(), engine::Point(origin.x + size.width / 2 - 260, origin.y + size.height / 2 - 144));
    EXPECT_EQ(box()->getScale(), 0);
    EXPECT_FALSE(room->getTapHereLabel()->isVisible());
    EXPECT_FALSE(room->getBreakerButton()->isTouchEnabledButton());

    EXPECT_FALSE(scene->isFirstStage());
    tap(insideBox());
    EXPECT_FALSE(box()->isSpeaking()) << "no touches while it grows";
    waitForTheBox();
    EXPECT_FLOAT_EQ(box()->getScale(), 1);
    EXPECT_TRUE(box()->isSpeaking());
    EXPECT_EQ(box()->getTextLabel()->getString(), "one");
}

TEST_F(StageSpeech, NPagesNeedNTouchesAndTheLastUnlocksTheBreaker)
{
    buildSpeechRoom({"first", "second", "third"});
    waitForTheBox();
    ASSERT_TRUE(box()->isSpeaking());
    EXPECT_EQ(box()->getPages().size(), 3u) << "a null text is not a page";

    // The first page shows without a touch, so touch 1 brings "second", touch 2 "third", and touch
    // 3 ends the speech. Clearing the calls each round leaves just this tap's sound to compare.
    for (const char* expected : {"second", "third"}) {
        audio().clearCalls();
        tap(insideBox());
        EXPECT_EQ(audio().playedEffects(), std::vector<std::string>{"sound/cursor33.ogg"});
        waitForThePage();
        EXPECT_EQ(box()->getTextLabel()->getString(), expected);
        // Showing the last page does not finish the speech; it still has to be touched away.
        EXPECT_FALSE(room->isSpeechFinished());
        EXPECT_FALSE(room->getBreakerButton()->isTouchEnabledButton());
    }
    // The unlock is checked before the half second of shrinking is stepped, so the breaker need
    // not wait for the box to vanish.
    tap(insideBox());
    EXPECT_FALSE(box()->isSpeaking());
    EXPECT_EQ(box()->getTextLabel()->getString(), "");
    EXPECT_TRUE(room->isSpeechFinished());
    EXPECT_TRUE(room->getBreakerButton()->isTouchEnabledButton());
    EXPECT_TRUE(room->getTapHereLabel()->isVisible());
    stepSeconds(0.5f + kStep);
    EXPECT_FLOAT_EQ(box()->getScale(), 0) << "the box shrinks away";
}

TEST_F(StageSpeech, OnePageEndsOnTheFirstTouch)
{
    buildSpeechRoom({"only"});
    waitForTheBox();
    tap(insideBox());
    EXPECT_TRUE(room->isSpeechFinished());
}

TEST_F(StageSpeech, TouchesOutsideTheBoxOrDuringATurnDoNothing)
{
    buildSpeechRoom({"first", "second", "third"});
    waitForTheBox();

    audio().clearCalls();
    tap(engine::Point(20, 900));
    EXPECT_TRUE(audio().playedEffects().empty());
    EXPECT_EQ(box()->getPageIndex(), 0);

    tap(insideBox());
    // Without a turn in progress the next tap would be an ordinary one and the test would prove
    // nothing.
    ASSERT_TRUE(box()->isTurningPage());
    audio().clearCalls();
    tap(insideBox());
    EXPECT_TRUE(audio().playedEffects().empty());
    waitForThePage();
    // Index 1, not 2, also shows that the early touch was not kept and applied once the turn
    // ended.
    EXPECT_EQ(box()->getPageIndex(), 1) << "the touch during the turn was ignored";
    tap(insideBox());
    waitForThePage();
    EXPECT_EQ(box()->getPageIndex(), 2) << "the next touch after the turn turns the page";
}

TEST_F(StageSpeech, TheBreakerIsLockedDuringTheSpeech)
{
    buildSpeechRoom({"first", "second"});
    waitForTheBox();
    // Counting from zero here lets the check below show that a tap on the locked breaker uses up
    // no random numbers.
    engine::resetGenrandDrawCount();
    audio().clearCalls();
    tap(breakerCentre());
    step(120);
    EXPECT_FALSE(room->getBreakerButton()->isOn());
    EXPECT_EQ(room->getMode(), MyAbstractStageLayer::MODE_READY);
    EXPECT_FALSE(room->getDarkLayer()->isVisible());
    EXPECT_EQ(engine::genrandDrawCount(), 0u);
    EXPECT_TRUE(audio().playedEffects().empty());
}

TEST_F(StageSpeech, ARetryAfterTheBreakerSkipsTheSpeech)
{
    buildSpeechRoom({"only"});
    waitForTheBox();
    tap(insideBox());
    ASSERT_TRUE(startPlay());
    // Done differs from finished: it is checked once play has started, and it is what lets the
    // next attempt skip the speech.
    EXPECT_TRUE(room->isSpeechDone());

    // The same call buildStage makes to start an attempt, now on a room that has already been
    // played.
    room->initialize();
    EXPECT_TRUE(room->getBreakerButton()->isTouchEnabledButton());
    EXPECT_FALSE(box()->isVisible());
    EXPECT_FALSE(box()->isTouchEnabledLayer());
    EXPECT_TRUE(room->getTapHereLabel()->isVisible());
    ASSERT_TRUE(startPlay()) << "the breaker is usable at once";
}

TEST_F(StageSpeech, ARetryBeforeTheBreakerShowsTheSpeechAgain)
{
    buildSpeechRoom({"only"});
    waitForTheBox();
    tap(insideBox());
    // The speech was read to its end but the breaker never flipped, so the new attempt takes the
    // finished state back and locks the breaker again.
    room->initialize();
    EXPECT_FALSE(room->isSpeechFinished());
    EXPECT_FALSE(room->getBreakerButton()->isTouchEnabledButton());
    EXPECT_TRUE(box()->isVisible());
}

} // namespace
