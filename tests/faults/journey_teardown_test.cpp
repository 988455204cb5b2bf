// A full journey (logo, title, room select, room 00 played to mission complete, result, title) and
// then everything torn down: nothing stays behind. The test keeps one counted reference of its own
// to the scenes it passes through, the room, its jewels and traps and a texture; once the game has
// let go of each of them, the test's reference must be the only one left, and releasing it ends the
// object. The autorelease pool ends empty, and under LeakSanitizer a leak check right after the
// teardown finds nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "faults/GamePlayer.h"
#include "framework/scene/ASceneManager.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/scene/SceneSelect.h"
#include "game/scene/SceneTitle.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/trap/MyTrapProtocol.h"
#include "support/GameHarness.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUIBO_FAULTS_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIBO_FAULTS_LEAK_CHECK 1
#endif
#endif

#ifdef QUIBO_FAULTS_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace faults {
namespace {

// One extra counted reference per object, with the name it is known by.
class Held {
public:
    ~Held()
    {
        for (auto& [name, object] : objects)
            object->release();
    }

    void hold(const std::string& name, engine::Ref* object)
    {
        ASSERT_NE(object, nullptr) << name;
        object->retain();
        objects.emplace_back(name, object);
    }

    // Checks that only the test still holds `name` and lets it go.
    void releaseLast(const std::string& name)
    {
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            if (it->first != name)
                continue;
            EXPECT_EQ(it->second->getReferenceCount(), 1u) << name << " is still held by the game";
            EXPECT_FALSE(engine::AutoreleasePool::shared().contains(it->second)) << name;
            engine::Ref* const object = it->second;
            objects.erase(it);
            object->release();
            return;
        }
        ADD_FAILURE() << "not held: " << name;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& entry : objects)
            all.push_back(entry.first);
        return all;
    }

private:
    std::vector<std::pair<std::string, engine::Ref*>> objects;
};

TEST(JourneyTeardownTest, AfterAFullJourneyNothingIsHeldAndNothingLeaks)
{
#ifdef QUIBO_FAULTS_LEAK_CHECK
    // Only a process without earlier leaks can pin a leak on this journey (ctest runs each test alone).
    const bool cleanBefore = __lsan_do_recoverable_leak_check() == 0;
#endif
    {
        Held held;
        testsupport::GameHarness game;
        game.launch();
        ASSERT_TRUE(game.waitForScene(SCENE_INDEX_TITLE));
        GamePlayer player(game);
        held.hold("the first title", game.sceneAs<SceneTitle>());

        ASSERT_TRUE(player.toSelect());
        held.hold("the room select", game.sceneAs<SceneSelect>());
        ASSERT_TRUE(player.enterRoom(0));
        SceneMain* const scene = player.playScene();
        MyAbstractStageLayer* const room = scene->getRoomLayer();
        held.hold("the play scene", scene);
        held.hold("room 00", room);
        held.hold("the jewel layer", room->getJewelLayer());
        held.hold("the green jewel", room->getJewelLayer()->getJewel(2, 4));
        held.hold("the red jewel", room->getJewelLayer()->getJewel(2, 1));
        int traps = 0;
        for (MyTrapProtocol* trap : room->getJewelLayer()->getTrapList())
            held.hold("trap " + std::to_string(traps++), MyTrapProtocol::toNode(trap));
        ASSERT_GT(traps, 0);
        held.hold("the jewel texture", room->getJewelLayer()->getJewel(2, 4)->getTexture());

        ASSERT_TRUE(player.play(Ending::complete));
        ASSERT_TRUE(player.toTitle());
        held.hold("the second title", game.sceneAs<SceneTitle>());
        game.step(10);

        // The scenes left behind are the test's alone; each one's parts follow it.
        held.releaseLast("the first title");
        held.releaseLast("the room select");
        held.releaseLast("the play scene");
        held.releaseLast("room 00");
        held.releaseLast("the jewel layer");
        held.releaseLast("the green jewel");
        held.releaseLast("the red jewel");
        for (int i = 0; i < traps; ++i)
            held.releaseLast("trap " + std::to_string(i));

        // Everything torn down: the running title and the texture cache let go as well.
        game.shutDown();
        EXPECT_EQ(engine::AutoreleasePool::shared().size(), 0u);
        EXPECT_EQ(ASceneManager::sharedManager()->getCurrentIndex(), SCENE_INDEX_LOGO);
        held.releaseLast("the second title");
        held.releaseLast("the jewel texture");
        EXPECT_TRUE(held.names().empty());
    }
    EXPECT_EQ(engine::AutoreleasePool::shared().size(), 0u);
#ifdef QUIBO_FAULTS_LEAK_CHECK
    if (cleanBefore)
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found a leak left by the journey";
    else
        RecordProperty("leak_check", "skipped: the process had leaks before the journey");
#endif
}

} // namespace
} // namespace faults
