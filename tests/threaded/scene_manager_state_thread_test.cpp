#include <gtest/gtest.h>

#include <algorithm>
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

// Until `count` has gone up by two: the second of the two began after this call did, so the other
// thread has run one whole pass of its loop in between.
void waitForTwoMorePasses(const std::atomic<int>& count)
{
    const int before = count;
    while (count < before + 2)
        std::this_thread::yield();
}

// The game thread writes the travelling parameter and changes scenes (which empties it) while a host
// thread keeps reading it. After each write and after each change the game thread waits until the
// reader has read the parameter whole at least once, so the reader runs between every two changes
// however the threads are scheduled; its other reads meet the writes head on. The reader sees whole
// values only, every value written, and each new scene the value written for it.
TEST_F(SceneManagerStateThreadTest, AnotherThreadReadsTheParameterWhileTheGameThreadChangesIt)
{
    constexpr int kChanges = 200;
    std::vector<int> seenByScenes;
    ASceneManager* manager = ASceneManager::sharedManager();
    manager->setSceneChangeListener(new ReadingSceneTable(&seenByScenes));

    std::atomic<bool> gameDone{false};
    std::atomic<int> reads{0};
    std::vector<int> seenByReader;
    std::thread reader([&] {
        while (!gameDone) {
            seenByReader.push_back(manager->getSceneParameter().getInt(kKey, -1));
            ++reads;
        }
    });
    for (int i = 0; i < kChanges; ++i) {
        manager->editSceneParameter([i](ASceneParameter& parameter) { parameter.add(kKey, i); });
        waitForTwoMorePasses(reads);
        manager->changeScene(0);
        step();
        waitForTwoMorePasses(reads);
    }
    gameDone = true;
    reader.join();

    std::vector<int> expected(kChanges);
    for (int i = 0; i < kChanges; ++i)
        expected[i] = i;
    EXPECT_EQ(seenByScenes, expected);
    EXPECT_EQ(manager->getSceneParameter().getInt(kKey, -1), -1);   // emptied by the last change
    std::vector<bool> read(kChanges, false);
    for (const int value : seenByReader) {
        ASSERT_TRUE(value >= -1 && value < kChanges) << value;
        if (value >= 0)
            read[value] = true;
    }
    for (int i = 0; i < kChanges; ++i)
        EXPECT_TRUE(read[i]) << "the reader never saw " << i;
    EXPECT_NE(std::find(seenByReader.begin(), seenByReader.end(), -1), seenByReader.end())
        << "the reader never saw the parameter emptied by a change";
}

// A host thread keeps replacing the scene table (which deletes the one held) while the game thread
// changes scenes through it; after each change the game thread waits for the host to have replaced
// the table at least once more. Every change still builds its scene with a whole table.
TEST_F(SceneManagerStateThreadTest, TheSceneTableReplacedFromAnotherThreadIsNotDeletedUnderAChange)
{
    constexpr int kChanges = 200;
    std::vector<int> seenByScenes;
    ASceneManager* manager = ASceneManager::sharedManager();
    manager->setSceneChangeListener(new ReadingSceneTable(&seenByScenes));

    std::atomic<bool> gameDone{false};
    std::atomic<int> replacements{0};
    std::thread host([&] {
        while (!gameDone) {
            manager->setSceneChangeListener(new ReadingSceneTable(&seenByScenes));
            ++replacements;
        }
    });
    for (int i = 0; i < kChanges; ++i) {
        manager->changeScene(0);
        step();
        waitForTwoMorePasses(replacements);
    }
    gameDone = true;
    host.join();

    EXPECT_EQ(seenByScenes.size(), static_cast<size_t>(kChanges));
    EXPECT_GE(replacements, 2 * kChanges);
}

} // namespace
