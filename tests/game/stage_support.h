#pragma once

#include <functional>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "framework/scene/ASceneManager.h"
#include "framework/scene/ASceneParameter.h"
#include "framework/ui/AUIToggleButton.h"
#include "game/result/MyResultManager.h"
#include "game/scene/SceneMain.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "support/EngineFixture.h"

// A play scene running on the null backend with a small room built by the test.
class StageFixture : public EngineFixture {
protected:
    using Mode = MyAbstractStageLayer::Mode;
    using RoomBuilder = std::function<void(MyJewelLayer&)>;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::init_genrand(20240601);
        ASceneManager::sharedManager()->reset();
    }

    void TearDown() override
    {
        scene = nullptr;
        stage = nullptr;
        ASceneManager::sharedManager()->reset();
        // A finished attempt opened the result store in this test's data directory; the next test
        // opens its own.
        MyResultManager::purgeSharedManager();
        EngineFixture::TearDown();
    }

    // Runs a play scene for room `stageNo` as the director's scene.
    SceneMain* runScene(int stageNo = 0)
    {
        ASceneManager::sharedManager()->editSceneParameter(
            [stageNo](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, stageNo); });
        scene = SceneMain::create();
        director()->runWithScene(scene);
        return scene;
    }

    // Builds a stage layer of class T on the scene's content area, fills it, and starts an attempt.
    template <class T = MyAbstractStageLayer>
    T* buildStage(const RoomBuilder& room, int stageNo = 0)
    {
        if (!scene)
            runScene(stageNo);
        T* built = T::create(StageFrame{scene, scene->getValidGameContentOrigin(), scene->getValidGameContentSize(),
                                        director()->getVisibleOrigin(), director()->getVisibleSize()});
        stage = built;
        if (room)
            room(*stage->getJewelLayer());
        scene->setRoomLayer(stage);
        stage->initialize();
        return built;
    }

    static engine::Point cell(int column, int row) { return board::cellCenter(column, row); }

    engine::Point breakerCentre() const { return stage->getBreakerButton()->getPosition(); }

    // Flips the breaker and runs until the clock starts; false when it never does.
    bool startPlay()
    {
        tap(breakerCentre());
        return stepUntil([this] { return stage->getMode() == MyAbstractStageLayer::MODE_PLAY; }, 600);
    }

    // Frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }

    // Frames until the attempt has been reported to the scene.
    int framesUntilFinished(int maxFrames = 4000)
    {
        int frames = 0;
        while (scene->getNextMode() != SceneMain::MODE_RESULT && frames < maxFrames) {
            step();
            ++frames;
        }
        return frames;
    }

    // Waits out the caution banner after a trap hit, so the next touch counts.
    void waitCaution() { stepUntil([this] { return !stage->isAnimateCautionLayer(); }, 200); }
    // A tap, and the caution banner waited out when it hit a trap.
    void touch(const engine::Point& point)
    {
        tap(point);
        if (stage->isAnimateCautionLayer())
            waitCaution();
    }

    SceneMain* scene = nullptr;
    MyAbstractStageLayer* stage = nullptr;
};
