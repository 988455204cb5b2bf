/*
 * Checks how one scene takes over from another, directly or through a fade. LoggingScene writes
 * its enter and exit callbacks into a log shared by the scenes, and the tests step the director
 * frame by frame and compare that log, the running scene and the cover's opacity. A replacement
 * takes effect in the next step, so the tests ask for it, step, and then look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class LoggingScene : public Scene {
public:
    static LoggingScene* create(const std::string& name, Log& log)
    {
        LoggingScene* scene = new LoggingScene(name, log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // These callbacks log before passing on to Scene, so the order of entries is the order in
    // which the scenes were told.
    void onEnter() override { write("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { write("entered"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { write("leaving"); Scene::onExitTransitionDidStart(); }
    void onExit() override { write("exit"); Scene::onExit(); }

private:
    LoggingScene(std::string name_, Log& log_) : name(std::move(name_)), log(log_) {}
    void write(const char* what) { log.push_back(name + ":" + what); }
    std::string name;
    Log& log;
};

class SceneChange : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        first = LoggingScene::create("first", log);
        second = LoggingScene::create("second", log);
        // second is not shown yet, so this reference keeps the autoreleased scene alive until a
        // test uses it; TearDown gives it back.
        second->retain();
        director()->runWithScene(first);
        step();
    }
    void TearDown() override
    {
        second->release();
        EngineFixture::TearDown();
    }
    // The colour of the last quad drawn in the last frame.
    ColorRGBA8 topColour() const
    {
        const RenderQueue& frame = director()->getLastFrame();
        // A frame with nothing drawn gives transparent black, which cannot pass for an opaque
        // cover.
        return frame.vertices().empty() ? ColorRGBA8(0, 0, 0, 0) : frame.vertices().back().color;
    }

    Log log;
    LoggingScene* first = nullptr;
    LoggingScene* second = nullptr;
};

} // namespace

TEST_F(SceneChange, ReplacingSwitchesAtTheNextFramesSwitchPoint)
{
    EXPECT_EQ(log, (Log{"first:enter", "first:entered"}));
    log.clear();
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first) << "nothing happens before the next frame";
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log, (Log{"first:leaving", "first:exit", "second:enter", "second:entered"}));
}

TEST_F(SceneChange, FadeCoversTheScreenFullyHalfwayAndEndsOnTheNewScene)
{
    log.clear();
    TransitionFade* fade = TransitionFade::create(1.0f, second, ColorRGB8(255, 0, 0));
    // Keeps the fade readable after the director has dropped it; the count of 1 at the end is this
    // reference.
    fade->retain();
    director()->replaceScene(fade);
    step();  // the transition takes over; its time starts with the next frame
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_EQ(fade->getOutScene(), first);
    EXPECT_EQ(fade->getCoverOpacity(), 0);
    EXPECT_FALSE(director()->getTouchDispatcher()->isDispatchEvents()) << "no new touches meanwhile";

    // The checks put the halfway point of the one-second fade at 30 steps. After 15 of them the
    // cover is at 255 * 15 / 30 = 127.5, hence 128 give or take 1; after 29 it is still short of
    // 255.
    step(15);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 1);
    EXPECT_TRUE(first->isRunning());
    EXPECT_FALSE(second->isRunning());
    step(14);
    EXPECT_LT(fade->getCoverOpacity(), 255);

    step();  // half a second
    EXPECT_EQ(fade->getCoverOpacity(), 255);
    EXPECT_EQ(topColour(), ColorRGBA8(255, 0, 0, 255)) << "the cover is drawn last, opaque";
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    // second has entered but has not been told that the transition is over; "entered" comes when
    // the fade ends.
    EXPECT_EQ(log, (Log{"first:leaving", "first:exit", "second:enter"}));

    // The second half runs backwards: 15 steps bring the cover down to half, and 15 more end the
    // fade.
    step(15);
    EXPECT_NEAR(fade->getCoverOpacity(), 128, 1);
    step(15);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log.back(), "second:entered");
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(fade->getReferenceCount(), 1u) << "the director let go of the transition";
    fade->release();
}

TEST_F(SceneChange, AnotherSceneMayInterruptAFade)
{
    director()->replaceScene(TransitionFade::create(1.0f, second));
    // The first step hands over to the transition, so 39 of the 40 count as fade time, past the
    // change of scenes at 30 and before the end at 60.
    step(40);  // past halfway: the second scene is running under the cover
    log.clear();
    LoggingScene* third = LoggingScene::create("third", log);
    director()->replaceScene(third);
    step();
    EXPECT_EQ(director()->getRunningScene(), third);
    EXPECT_FALSE(second->isRunning());
    // second leaves in the usual order although its own fade never finished, and it gets no
    // "entered" first.
    EXPECT_EQ(log, (Log{"second:leaving", "second:exit", "third:enter", "third:entered"}));
}
