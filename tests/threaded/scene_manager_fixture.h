#pragma once

#include "framework/scene/ASceneManager.h"
#include "framework/scene/ISceneChangeListener.h"
#include "support/EngineFixture.h"

// The engine on the null backend, with the scene manager reset before and after each test.
class SceneManagerFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASceneManager::sharedManager()->reset();
    }
    void TearDown() override
    {
        ASceneManager::sharedManager()->reset();
        EngineFixture::TearDown();
    }
};

// A scene table that builds Scene::create(index, record) for every index and shows it at once.
template <class Scene, class Record>
class RecordingSceneTable : public ISceneChangeListener {
public:
    explicit RecordingSceneTable(Record* record_) : record(record_) {}
    AScene* onCreateScene(int index) override { return Scene::create(index, record); }
    void onChangeSecne(AScene* scene, int, int) override { ASceneManager::replaceScene(scene); }

private:
    Record* record;
};
