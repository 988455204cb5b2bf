// The game run from a copy of its assets with some files deleted or overwritten, through the logo, the
// title, the room select, room 00 played to mission complete and its result, back to the title. Every
// broken file gets exactly one log line naming it and nothing else is logged; every broken image
// is drawn as the stand-in; the broken sounds stay silent; a broken particle file still bursts
// the star, and the burst ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "faults/EveryFrame.h"
#include "faults/GamePlayer.h"
#include "faults/LogCapture.h"
#include "faults/StoreFile.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "support/GameHarness.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

namespace faults {
namespace {

enum class How { missing, garbage, halfCut, directory, namedPipe };

struct Broken {
    const char* file;   // asset path
    How how;
};

struct AssetCase {
    const char* name;
    std::vector<Broken> broken;
};

bool isImage(const std::string& file)
{
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
}

const AssetCase kCases[] = {
    {"Missing",
     {{"image/title_background.png", How::missing},
      {"image/select_background.png", How::missing},
      {"image/main_jewel_green.png", How::missing},
      {"image/main_result_star_on.png", How::missing},
      {"sound/coin06.ogg", How::missing},
      {"sound/on10.ogg", How::missing},
      {"particles/ExplodingRing.plist", How::missing}}},
    {"Corrupt",
     {{"image/title_button_start.png", How::garbage},
      {"image/select_menu_item_background.png", How::halfCut},
      {"image/main_jewel_red.png", How::halfCut},
      {"image/main_particle_star.png", How::garbage},
      {"sound/tq58_ys022.mp3", How::garbage},
      {"sound/cursor33.ogg", How::halfCut}}},
    {"NotAPropertyList", {{"particles/ExplodingRing.plist", How::garbage}}},
    // Reading a directory threw out of the loader; opening a pipe waited for a writer.
    {"NotFiles",
     {{"image/title_background.png", How::directory},
      {"image/main_jewel_red.png", How::namedPipe},
      {"sound/on10.ogg", How::directory},
      {"sound/coin06.ogg", How::namedPipe}}},
};

class AssetBrokenFileTest : public ::testing::TestWithParam<AssetCase> {
protected:
    void SetUp() override
    {
        std::filesystem::copy(QUIBO_SOURCE_ASSET_DIR, assets.path(), std::filesystem::copy_options::recursive);
        for (const Broken& b : GetParam().broken) {
            const std::string path = assets.file(b.file);
            const std::string healthy = readBytes(path);
            ASSERT_FALSE(healthy.empty()) << b.file;
            if (b.how != How::garbage && b.how != How::halfCut)
                std::filesystem::remove(path);
            if (b.how == How::directory)
                std::filesystem::create_directory(path);
            else if (b.how == How::namedPipe)
                ASSERT_TRUE(testsupport::makeNamedPipe(path));
            else if (b.how != How::missing)
                writeBytes(path, b.how == How::garbage ? garbageBytes(healthy.size()) : healthy.substr(0, healthy.size() / 2));
        }
        if (!std::getenv("SDL_AUDIODRIVER"))
            setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        watch.reset();
        // Back to the silent player before the harness goes, so that SDL's audio ends here.
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        game.reset();
        engine::FileUtils::getInstance()->setAssetRoot(QUIBO_SOURCE_ASSET_DIR);
    }

    // Boots the game, then points it at the broken copy before its first frame, and plays sound
    // through SDL_mixer (on SDL's dummy device), which reads the sound files.
    void launch()
    {
        game = std::make_unique<testsupport::GameHarness>();
        game->launch();
        engine::FileUtils::getInstance()->setAssetRoot(assets.path());
        engine::AudioEngine::setInstance(engine::SdlAudioEngine::create());
        watch = std::make_unique<EveryFrame>([this] { lookAtLastFrame(); });
    }

    void lookAtLastFrame()
    {
        for (const engine::DrawCommand& command : game->director()->getLastFrame().commands())
            if (command.texture && command.texture->isStandIn())
                standInsDrawn.insert(command.texture->getName());
        if (const SceneMain* scene = game->sceneAs<SceneMain>(); scene && scene->getRoomLayer())
            if (const engine::ParticleSystem* sparkle = scene->getRoomLayer()->getJewelLayer()->getSparkle())
                mostSparkles = std::max(mostSparkles, sparkle->getParticleCount());
    }

    testsupport::TempDir assets;
    LogCapture log;
    std::unique_ptr<testsupport::GameHarness> game;
    std::unique_ptr<EveryFrame> watch;
    std::set<std::string> standInsDrawn;
    unsigned mostSparkles = 0;
};

TEST_P(AssetBrokenFileTest, OneLineNamingEachFileAStandInAndTheJourneyGoesOn)
{
    launch();
    ASSERT_EQ(dynamic_cast<engine::RecordingAudioEngine*>(engine::AudioEngine::getInstance()), nullptr)
        << "SDL_mixer plays on SDL's dummy device: " << log.text();
    ASSERT_TRUE(game->waitForScene(SCENE_INDEX_TITLE)) << log.text();
    GamePlayer player(*game);
    ASSERT_TRUE(player.playFromTitle(0, Ending::complete)) << log.text();
    const engine::ParticleSystem* const sparkle =
        player.playScene()->getRoomLayer()->getJewelLayer()->getSparkle();
    EXPECT_GT(mostSparkles, 0u) << "the star bursts at a taken jewel";
    EXPECT_FALSE(sparkle->isActive()) << "the burst has ended";
    ASSERT_TRUE(player.toTitle()) << log.text();
    game->step(5);

    for (const Broken& b : GetParam().broken) {
        SCOPED_TRACE(b.file);
        EXPECT_EQ(log.count({b.file}), 1u) << log.text();
        if (isImage(b.file)) {
            EXPECT_EQ(standInsDrawn.count(assets.file(b.file)), 1u) << "drawn as the stand-in";
        }
    }
    for (const std::string& line : log.lines()) {
        bool namesABrokenFile = false;
        for (const Broken& b : GetParam().broken)
            namesABrokenFile = namesABrokenFile || line.find(b.file) != std::string::npos;
        EXPECT_TRUE(namesABrokenFile) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, AssetBrokenFileTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AssetCase>& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace faults
