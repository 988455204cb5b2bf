/*
 * Walks the game from launch to the third room's result by changing scenes and calling menu
 * handlers directly, and gathers memory figures on the way. runJourney sets the route, and
 * DrawnJourney steps frames, renders them and records the textures their draw commands name. Waits
 * are bounded by a frame count, so a stage that is not reached ends the run early with `completed`
 * still false. Texture totals and the peak are read before the retries, and current memory after
 * each retry.
 */
#include "GameJourney.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"
#include "engine/renderer/RenderQueue.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "framework/scene/ASceneManager.h"
#include "framework/scene/ASceneParameter.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "support/GameHarness.h"
#include "support/RoomPlayer.h"

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:" is six characters, and stol skips the padding and stops at the unit: "VmRSS:
        // 51234 kB" gives 51234.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    // Reached when the file cannot be read or has no such line, so 0 means unknown.
    return 0;
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory is
// freed, so the moment of the call decides what it covers.
long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Steps the game and draws every frame it steps on the offscreen renderer, and keeps the list of
// textures drawn.
class DrawnJourney {
public:
    DrawnJourney() : game(options())
    {
        engine::SdlBackend::Options sdl;
        sdl.video = engine::SdlBackend::Video::Offscreen;
        sdl.frameSize = engine::Size(540, 720);
        sdl.vsync = false;
        sdl.audio = false;
        offscreen = engine::SdlBackend::create(sdl);
    }
    // Members are destroyed in reverse order of declaration, which would drop the renderer before
    // the game. The explicit calls shut the game down while the renderer still exists.
    ~DrawnJourney()
    {
        game.shutDown();
        offscreen.reset();
    }

    static testsupport::GameHarnessOptions options()
    {
        testsupport::GameHarnessOptions o;
        o.frameSize = engine::Size(540, 720);
        return o;
    }

    void draw()
    {
        const engine::Director* director = game.director();
        const engine::RenderQueue& frame = director->getLastFrame();
        for (const engine::DrawCommand& command : frame.commands()) {
            if (command.texture) {
                // Four bytes a pixel, widened before multiplying: 512 x 256 counts as 524288
                // bytes.
                const std::size_t bytes = static_cast<std::size_t>(command.texture->getPixelsWide()) *
                                          command.texture->getPixelsHigh() * 4;
                // A new name starts at 0. A texture drawn again is not added twice, and if its
                // size differs the larger one stays.
                std::size_t& kept = textures[command.texture->getName()];
                kept = std::max(kept, bytes);
            }
        }
        offscreen->render(frame, *director);
    }

    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            game.step();
            draw();
        }
    }

    // The condition is tested before each step and once more after the last, so a state already
    // reached costs no frame.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 1200)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }

    bool waitForScene(int index)
    {
        // The comma expression steps two more frames after a successful wait and yields true; a
        // timeout skips them.
        return stepUntil([&] { return game.currentIndex() == index && !game.transition(); }) && (step(2), true);
    }

    SceneMain* playScene() const { return game.sceneAs<SceneMain>(); }

    // Speech, breaker, every jewel; then the result screen.
    bool playRoom()
    {
        SceneMain* scene = playScene();
        if (!scene || !stepUntil([scene] { return scene->getRoomLayer() && scene->getNextMode() == SceneMain::MODE_PLAYING; }))
            return false;
        RoomPlayer player(game.backend(), scene->getRoomLayer());
        const bool started = player.startPlay();
        // The player works on the backend rather than through step(), so the frame it leaves
        // behind is drawn by hand.
        draw();
        if (started) {
            player.takeAllJewels();
            draw();
        }
        // Success depends on reaching the result within 6000 frames; a failed startPlay() merely
        // skips the jewels. The 60 extra frames get the result screen drawn and its textures
        // counted.
        return stepUntil([scene] { return scene->getNextMode() == SceneMain::MODE_RESULT_WAIT; }, 6000) &&
               (step(60), true);
    }

    testsupport::GameHarness game;
    std::unique_ptr<engine::SdlBackend> offscreen;
    std::map<std::string, std::size_t> textures;
};

} // namespace

JourneyReport runJourney(int retries)
{
    JourneyReport report;
    DrawnJourney journey;
    if (!journey.offscreen)
        return report;
    testsupport::GameHarness& game = journey.game;
    ASceneManager* manager = ASceneManager::sharedManager();

    game.launch();
    if (!journey.waitForScene(SCENE_INDEX_TITLE))
        return report;
    journey.step(60);
    manager->changeScene(SCENE_INDEX_SELECT);
    if (!journey.waitForScene(SCENE_INDEX_SELECT))
        return report;
    journey.step(60);
    // The stage number is set before the scene change is requested, so it is in place when the
    // main scene is entered.
    manager->editSceneParameter([](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, 0); });
    manager->changeScene(SCENE_INDEX_MAIN);
    if (!journey.waitForScene(SCENE_INDEX_MAIN) || !journey.playRoom())
        return report;
    for (int room = 1; room <= 2; ++room) {
        SceneMain* scene = journey.playScene();
        scene->onMenuNext(scene->getNextItem());
        if (!journey.playRoom())
            return report;
    }
    report.peakResidentKb = peakKb();
    for (const auto& [name, bytes] : journey.textures)
        report.textureBytes += bytes;
    report.textureCount = journey.textures.size();

    for (int retry = 0; retry < retries; ++retry) {
        SceneMain* scene = journey.playScene();
        scene->onMenuRetry(scene->getRetryItem());
        if (!journey.playRoom())
            return report;
        // The harness records every host request and every sound played; those records are the
        // harness's, not the game's, and would pass for a leak.
        game.host().clear();
        game.audio().clearCalls();
        report.residentKbAfterRetry.push_back(residentKb());
        // uordblks is the bytes in allocated blocks, so it leaves out freed memory the allocator
        // still holds, which the resident figure can include.
        report.heapBytesAfterRetry.push_back(mallinfo2().uordblks);
    }
    report.completed = true;
    return report;
}
