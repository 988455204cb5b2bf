#pragma once

// The real game booted on the null backend, settled on its title, for the tests of the scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySceneIndex.h"
#include "support/GameHarness.h"

namespace scenetest {

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;
using testsupport::HostAnswer;
using testsupport::HostRequest;

// Stars lit on a rating bar.
inline int litStars(const AUIRatingHorizontalBar* bar)
{
    int lit = 0;
    for (const engine::Sprite* on : bar->getOnSprites())
        lit += on->isVisible() ? 1 : 0;
    return lit;
}

inline int countOf(const std::vector<std::string>& list, const std::string& item)
{
    int n = 0;
    for (const std::string& entry : list)
        n += entry == item ? 1 : 0;
    return n;
}

// The colour of the last untextured quad drawn in the last frame: the cover of a running fade.
inline engine::ColorRGBA8 topSolidColor(const engine::Director* director)
{
    const engine::RenderQueue& frame = director->getLastFrame();
    for (auto it = frame.commands().rbegin(); it != frame.commands().rend(); ++it) {
        if (it->kind == engine::DrawCommand::Kind::Triangles && it->texture == nullptr && it->indexCount > 0) {
            // Consecutive untextured quads share one command: the last vertex is the last quad's.
            const int last = frame.indices()[it->firstIndex + it->indexCount - 1];
            return frame.vertices()[static_cast<std::size_t>(last)].color;
        }
    }
    return engine::ColorRGBA8(0, 0, 0, 0);
}

class SceneTest : public ::testing::Test {
protected:
    virtual GameHarnessOptions harnessOptions() const { return GameHarnessOptions(); }

    void SetUp() override
    {
        game = std::make_unique<GameHarness>(harnessOptions());
        ASSERT_TRUE(game->launchToTitle()) << "the logo leads to the title";
    }
    void TearDown() override { game.reset(); }

    // Writes a stored result as an earlier play would have.
    static void storeResult(int room, int state, int score)
    {
        ASSERT_TRUE(MyResultManager::sharedManager()->getValue(room).update(state, score));
    }
    static MyResultManager::Result stored(int room) { return MyResultManager::sharedManager()->getValue(room); }

    std::vector<std::string> playedEffects() const { return game->audio().playedEffects(); }

    std::unique_ptr<GameHarness> game;
};

} // namespace scenetest
