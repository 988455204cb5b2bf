#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/scene/AScene.h"
#include "framework/scene/ASceneManager.h"
#include "framework/scene/ASceneParameter.h"
#include "tests/threaded/scene_manager_fixture.h"

namespace {

constexpr int kKey = 0;

// Notes the value of kKey in the parameter its onCreate is given.
class ReadingScene : public AScene {
public:
    static ReadingScene* create(int, std::vector<int>* seen)
    {
        auto* scene = new ReadingScene(seen);
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }

    bool onCreate(int, const ASceneParameter& parameter) override
    {
        seen->push_back(parameter.getInt(kKey, -1));
        return true;
    }
    void onHide(int) override {}
    void onUpdate(int, float) override {}

private:
    explicit ReadingScene(std::vector<int>* seen_) : seen(seen_) {}

    std::vector<int>* seen;
};

using ReadingSceneTable = RecordingSceneTable<ReadingScene, std::vector<int>>;
using SceneManagerStateThreadTest = SceneManagerFixture;

// The game thread writes the travelling parameter and changes scenes (which empties it) while a host
// thread keeps reading it: the reader sees whole values only, and each new scene the value written
// for it.
TEST_F(SceneManagerStateThreadTest, AnotherThreadReadsTheParameterWhileTheGameThreadChangesIt)
{
    constexpr int kChanges = 200;
    std::vector<int> seenByScenes;
    ASceneManager* manager = ASceneManager::sharedManager();
    manager->setSceneChangeListener(new ReadingSceneTable(&seenByScenes));

    std::atomic<bool> gameDone{false};
    std::vector<int> seenByReader;
    std::thread reader([&] {
        while (!gameDone)
            seenByReader.push_back(manager->getSceneParameter().getInt(kKey, -1));
    });
    for (int i = 0; i < kChanges; ++i) {
        manager->editSceneParameter([i](ASceneParameter& parameter) { parameter.add(kKey, i); });
        manager->changeScene(0);
        step();
    }
    gameDone = true;
    reader.join();

    std::vector<int> expected(kChanges);
    for (int i = 0; i < kChanges; ++i)
        expected[i] = i;
    EXPECT_EQ(seenByScenes, expected);
    EXPECT_EQ(manager->getSceneParameter().getInt(kKey, -1), -1);   // emptied by the last change
    ASSERT_FALSE(seenByReader.empty());
    for (const int value : seenByReader)
        EXPECT_TRUE(value >= -1 && value < kChanges) << value;
}

// A host thread keeps replacing the scene table (which deletes the one held) while the game thread
// changes scenes through it: every change still builds its scene with a whole table.
TEST_F(SceneManagerStateThreadTest, TheSceneTableReplacedFromAnotherThreadIsNotDeletedUnderAChange)
{
    constexpr int kChanges = 200;
    std::vector<int> seenByScenes;
    ASceneManager* manager = ASceneManager::sharedManager();
    manager->setSceneChangeListener(new ReadingSceneTable(&seenByScenes));

    std::atomic<bool> gameDone{false};
    std::thread host([&] {
        while (!gameDone)
            manager->setSceneChangeListener(new ReadingSceneTable(&seenByScenes));
    });
    for (int i = 0; i < kChanges; ++i) {
        manager->changeScene(0);
        step();
    }
    gameDone = true;
    host.join();

    EXPECT_EQ(seenByScenes.size(), static_cast<size_t>(kChanges));
}

} // namespace
