/*
 * Brings the game to a chosen room and measures its frames there one at a time. The constructor
 * makes the drawers and enterRoom plays up to the starting point, so isReady must be true before
 * measuring. The measuring methods repeat measureFrame, which steps the game once and lets the
 * engine's backend and the floor draw the same render queue, and then compare the pictures of the
 * last frame. Both drawings and the comparison rely on the director's last frame, so the game must
 * not be stepped between them. inputToScreenFrames works apart from this and watches a touched
 * jewel's pixels.
 */
#include "GameFrameBench.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "framework/scene/ASceneManager.h"
#include "framework/scene/ASceneParameter.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/SceneMain.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "support/PictureCompare.h"
#include "support/RoomPlayer.h"
#include "support/TempDir.h"

namespace {

constexpr int kPlayRoom = 15;
constexpr int kSpeechRoom = 0;

testsupport::GameHarnessOptions optionsFor(const engine::Size& frameSize)
{
    testsupport::GameHarnessOptions options;
    options.frameSize = frameSize;
    return options;
}

// The pixels of a rectangle of the frame, row by row.
std::vector<std::uint8_t> pixelsOf(SDL_Surface* surface, const SDL_Rect& area)
{
    // The area is first cut to the surface, and one wholly outside gives an empty result. Rows are
    // copied singly because the pitch may be larger than the width times four bytes.
    std::vector<std::uint8_t> out;
    SDL_Rect inside{};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&area, &whole, &inside))
        return out;
    const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const std::uint8_t* row = base + y * surface->pitch + inside.x * 4;
        out.insert(out.end(), row, row + inside.w * 4);
    }
    return out;
}

} // namespace

// Without draw neither drawer is made and only the logic can be timed. If a drawer cannot be made,
// the constructor returns before the game is launched and ready stays false.
GameFrameBench::GameFrameBench(const engine::Size& frameSize_, bool draw_, bool inWindow_, Room room_)
    : frameSize(frameSize_), draw(draw_), inWindow(inWindow_), measured(room_), game(optionsFor(frameSize_))
{
    if (draw) {
        engine::SdlBackend::Options options;
        options.video = inWindow ? engine::SdlBackend::Video::Window : engine::SdlBackend::Video::Offscreen;
        options.renderer = engine::SdlBackend::RendererChoice::Software;
        options.resizable = false;
        options.frameSize = frameSize;
        options.vsync = false;
        options.audio = false;   // the harness's recording player stays
        drawing = engine::SdlBackend::create(options);
        floor = std::make_unique<FloorRenderer>(frameSize);
        if (!drawing || !floor->isReady())
            return;
    }
    ready = enterRoom();
}

// The order is spelled out because members are destroyed in reverse order of declaration, which
// would take the backends away before the game.
GameFrameBench::~GameFrameBench()
{
    floor.reset();
    game.shutDown();     // the textures go back to the backends while they live
    reference.reset();
    drawing.reset();
}

SceneMain* GameFrameBench::playScene() const
{
    return game.sceneAs<SceneMain>();
}

// Null when there is no play scene, so a caller that has tested room() may use playScene() as
// well.
MyAbstractStageLayer* GameFrameBench::room() const
{
    SceneMain* scene = playScene();
    return scene ? scene->getRoomLayer() : nullptr;
}

bool GameFrameBench::enterRoom()
{
    // As the room select does: the room number in the scene parameter, then the play scene.
    if (!game.launchToTitle())
        return false;
    const int roomNo = measured == Room::Speech ? kSpeechRoom : kPlayRoom;
    // The room number goes in before the change of scene is requested, so that it is in place when
    // the new scene starts.
    ASceneManager::sharedManager()->editSceneParameter(
        [roomNo](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, roomNo); });
    ASceneManager::sharedManager()->changeScene(SCENE_INDEX_MAIN);
    if (!game.waitForScene(SCENE_INDEX_MAIN))
        return false;
    return measured == Room::Speech ? waitForSpeech() : startAttempt();
}

bool GameFrameBench::waitForSpeech()
{
    // The first page is up and waits for a touch once its box takes touches.
    return game.stepUntil([this] {
        // The cast gives null for a missing room as well as for one of another kind, so the wait
        // goes on in both cases.
        const auto* speaking = dynamic_cast<const MyAbstractStageSpeakLayer*>(room());
        const MySpeakLayer* box = speaking ? speaking->getSpeakLayer() : nullptr;
        return box && box->isSpeaking() && !box->isTurningPage() && box->isTouchEnabledLayer();
    });
}

bool GameFrameBench::startAttempt()
{
    // Testing room() first also guards the use of playScene() behind it.
    if (!game.stepUntil([this] { return room() && playScene()->getNextMode() == SceneMain::MODE_PLAYING; }))
        return false;
    RoomPlayer player(game.backend(), room());
    return player.startPlay();
}

// Adds one frame to the figures. The logic is timed on its own, then the two drawers are timed on
// the same queue; without draw only the logic is recorded.
void GameFrameBench::measureFrame(SceneCost& cost, bool engineFirst)
{
    const double start = threadMilliseconds();
    game.step();
    const double logic = threadMilliseconds() - start;
    cost.logic.add(logic);
    if (!draw)
        return;

    engine::Director* director = game.director();
    const engine::RenderQueue& frame = director->getLastFrame();
    floor->prepare(frame, *director);   // not timed: a plain program knows its calls
    double engineMs = 0, floorMs = 0;
    for (int turn = 0; turn < 2; ++turn) {
        const double before = threadMilliseconds();
        // With engineFirst true, turn 0 is the engine's and turn 1 the floor's; with false it is
        // the other way round. Callers alternate it, so that neither drawer gains from running
        // second on warm caches.
        if ((turn == 0) == engineFirst) {
            drawing->render(frame, *director);
            engineMs = threadMilliseconds() - before;
        } else {
            floor->draw();
            floorMs = threadMilliseconds() - before;
        }
    }
    cost.engineDraw.add(engineMs);
    // The engine's whole frame is a sum: 2 ms of logic and 3 ms of drawing are recorded as 5.
    cost.engineFrame.add(logic + engineMs);
    cost.floorDraw.add(floorMs);
    // Call counts are overwritten rather than added up, so they end as those of the last frame
    // measured.
    cost.engineCalls = drawing->lastDrawCalls();
    cost.floorCalls = floor->drawCalls();
}

// Counts only frames measured in play; the steps spent on getting a new attempt going are left
// out. If a retry fails, the result holds fewer frames than asked for.
SceneCost GameFrameBench::measurePlay(int frames)
{
    // The two picture shares are not listed here and keep their default of -1, which stands for
    // not compared.
    SceneCost cost{"room 15 in play", frameSize, {}, {}, {}, {}, 0, 0};
    if (measured != Room::InPlay)
        return cost;
    bool engineFirst = true;
    while (static_cast<int>(cost.logic.ms.size()) < frames) {
        // The room is looked up again on each pass, so no pointer to it is carried across a retry.
        if (!room() || !room()->isPlayMode()) {
            // The clock ran out: retry from the result screen, as a player does.
            SceneMain* scene = playScene();
            if (!scene || !game.stepUntil([scene] { return scene->getNextMode() == SceneMain::MODE_RESULT_WAIT; }, 1200))
                break;
            game.step(60);   // the buttons take touches once the result has come in
            scene->onMenuRetry(scene->getRetryItem());
            if (!startAttempt())
                break;
            continue;
        }
        measureFrame(cost, engineFirst);
        engineFirst = !engineFirst;
    }
    comparePictures(cost);
    return cost;
}

// Returns without frames unless the bench was made for the room in play. An attempt still running
// is finished by taking its jewels; one already over goes straight to the wait for the result.
SceneCost GameFrameBench::measureResult(int frames)
{
    SceneCost cost{"result screen", frameSize, {}, {}, {}, {}, 0, 0};
    SceneMain* scene = playScene();
    if (measured != Room::InPlay || !scene || !room())
        return cost;
    if (room()->isPlayMode()) {
        RoomPlayer player(game.backend(), room());
        player.takeAllJewels();
    }
    if (!game.stepUntil([scene] { return scene->getNextMode() == SceneMain::MODE_RESULT_WAIT; }, 1200))
        return cost;
    game.step(120);   // the result's banners and figures settle
    bool engineFirst = true;
    for (int i = 0; i < frames; ++i) {
        measureFrame(cost, engineFirst);
        engineFirst = !engineFirst;
    }
    comparePictures(cost);
    return cost;
}

// Nothing is touched while measuring, so the page stays up, though each frame still steps the
// game.
SceneCost GameFrameBench::measureSpeech(int frames)
{
    SceneCost cost{"room 00's speech page", frameSize, {}, {}, {}, {}, 0, 0};
    if (measured != Room::Speech || !room())
        return cost;
    bool engineFirst = true;
    for (int i = 0; i < frames; ++i) {
        measureFrame(cost, engineFirst);
        engineFirst = !engineFirst;
    }
    comparePictures(cost);
    return cost;
}

// Has to follow the last measured frame directly, while both surfaces still show it. Without draw
// the shares stay at -1.
void GameFrameBench::comparePictures(SceneCost& cost)
{
    if (!draw)
        return;
    cost.differingPixels = differingPixels();
    cost.apartFromReference = apartFromReference();
}

double GameFrameBench::apartFromReference()
{
    if (!std::getenv("DISPLAY"))
        return -1;
    // The reference backend is kept for later calls; if it could not be made, the next call tries
    // again.
    if (!reference) {
        engine::SdlBackend::Options options;
        options.video = engine::SdlBackend::Video::Window;
        options.renderer = engine::SdlBackend::RendererChoice::Accelerated;
        options.frameSize = frameSize;
        options.vsync = false;
        options.resizable = false;
        options.audio = false;
        reference = engine::SdlBackend::create(options);
        if (!reference)
            return -1;
    }
    // Drawn after the timed frames: the textures move to OpenGL and back once, outside the figures.
    const engine::Director* director = game.director();
    const testsupport::TempDir dir;
    const std::string ours = dir.file("engine.png"), theirs = dir.file("opengl.png");
    // Both backends draw the director's last frame with no step between them, so differences come
    // from the drawing alone.
    drawing->render(director->getLastFrame(), *director);
    if (!drawing->saveScreenshot(ours))
        return -1;
    reference->render(director->getLastFrame(), *director);
    if (!reference->saveScreenshot(theirs))
        return -1;
    const picturetest::Comparison comparison = picturetest::compareFrames(ours, theirs);
    return comparison.readable ? comparison.apartFraction : -1;
}

// Gives a share from 0 to 1: 9216 differing pixels in a frame of 1280 by 720 make 0.01.
double GameFrameBench::differingPixels() const
{
    if (inWindow)
        return -1;   // a window keeps no frame to read without drawing it again
    SDL_Surface* ours = drawing->offscreenSurface();
    SDL_Surface* theirs = floor->surface();
    // Pictures that cannot be laid over each other count as wholly different, which keeps this
    // case apart from the -1 for not compared.
    if (!ours || !theirs || ours->w != theirs->w || ours->h != theirs->h)
        return 1;
    constexpr int kTolerance = 24;
    std::size_t differing = 0;
    for (int y = 0; y < ours->h; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(ours->pixels) + y * ours->pitch;
        const auto* b = static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch;
        for (int x = 0; x < ours->w * 4; x += 4) {
            // Only the first three bytes of a pixel are compared. One channel more than 24 apart
            // is enough, so 100 against 124 passes and 100 against 125 counts, and the break keeps
            // a pixel from counting twice.
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(a[x + channel] - b[x + channel]) > kTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(ours->w) * ours->h);
}

// For each touch it finds a jewel whose cell has stopped changing, touches it, and counts the
// drawn frames until the cell looks different. Delays of 0, 2 and 1 frames give 2. It ends early
// when play stops or no suitable cell turns up.
int GameFrameBench::inputToScreenFrames(int touches)
{
    if (!draw || !room())
        return -1;
    engine::Director* director = game.director();
    SDL_Surface* drawn = drawing->offscreenSurface();
    int worst = -1;
    for (int touch = 0; touch < touches; ++touch) {
        MyAbstractStageLayer* stage = room();
        if (!stage || !stage->isPlayMode())
            break;
        RoomPlayer player(game.backend(), stage);
        // A drop below this count is the sign that the touch took the jewel.
        const int before = stage->getJewelLayer()->getCellManager().getTouchSize();

        // A jewel cell no trap covers, whose pixels stood still over the last two drawn frames (so a
        // beam passing by is not taken for the jewel going).
        engine::Point point;
        SDL_Rect cellArea{};
        std::vector<std::uint8_t> still;
        bool found = false;
        for (int wait = 0; wait < 600 && !found; ++wait) {
            for (const MyTablePosition& cell : player.remainingJewels()) {
                if (!player.findSafePoint(cell, point))
                    continue;
                const engine::Point centre = board::cellCenter(cell.column, cell.row);
                const float half = board::kCellSize / 2;
                // The two points are opposite corners of the cell. The upper one adds half to y
                // because design coordinates grow upwards, while pixel rows grow downwards.
                const engine::Point a = director->convertDesignToFramePixel(engine::Point(centre.x - half, centre.y + half));
                const engine::Point b = director->convertDesignToFramePixel(engine::Point(centre.x + half, centre.y - half));
                cellArea = SDL_Rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                                    static_cast<int>(b.y - a.y)};
                drawing->render(director->getLastFrame(), *director);
                const auto first = pixelsOf(drawn, cellArea);
                game.step();
                drawing->render(director->getLastFrame(), *director);
                still = pixelsOf(drawn, cellArea);
                // The game has moved on a step since the point was chosen, so it is looked up
                // again before being used for the touch.
                found = first == still && player.findSafePoint(cell, point);
                // Only the first cell with a usable point is tried in each pass; if it did not
                // stand still, the game moves on and the search starts over.
                break;
            }
            if (!found)
                game.step();
        }
        if (!found)
            break;

        // Down, then up: the frame the jewel is taken in is the frame of the touch that took it.
        const engine::Point pixel = director->convertDesignToFramePixel(point);
        int takenAt = -1;
        int frame = 0;
        // Each input gets a step and a drawing of its own, which shows whether the press or the
        // release takes the jewel.
        for (const auto kind : {engine::NullBackend::InputKind::Began, engine::NullBackend::InputKind::Ended}) {
            game.backend()->queueInput(kind, 0, pixel);
            game.step();
            drawing->render(director->getLastFrame(), *director);
            if (stage->getJewelLayer()->getCellManager().getTouchSize() < before) {
                takenAt = frame;
                break;
            }
            ++frame;
            // Reached only while the jewel is still there, so the comparison below is with the
            // last picture before it was taken.
            still = pixelsOf(drawn, cellArea);
        }
        // A touch that took nothing is left out of the worst figure, which stays at -1 if none
        // succeeds.
        if (takenAt < 0)
            continue;
        int delay = 0;
        // The frame that took the jewel is already drawn, so a cell that changed in it gives a
        // delay of 0. A cell that does not change stops the count at 60.
        while (pixelsOf(drawn, cellArea) == still && delay < 60) {
            ++delay;
            game.step();
            drawing->render(director->getLastFrame(), *director);
        }
        worst = std::max(worst, delay);
        game.step(30);
    }
    return worst;
}

// Works from the recorded queue alone and draws nothing, so it can be called without the drawers.
void GameFrameBench::printLastFrame() const
{
    const engine::Director* director = game.director();
    const engine::RenderQueue& frame = director->getLastFrame();
    const float scale = director->getScaleX();
    for (const engine::DrawCommand& command : frame.commands()) {
        if (command.kind != engine::DrawCommand::Kind::Triangles) {
            std::printf("  %s\n", command.kind == engine::DrawCommand::Kind::PushClip ? "push clip" : "pop clip");
            continue;
        }
        // The area the command covers, in frame pixels (the sum over its triangles).
        double area = 0;
        const int* indices = frame.indices().data() + command.firstIndex;
        for (std::uint32_t i = 0; i + 3 <= command.indexCount; i += 3) {
            const engine::Vertex& a = frame.vertices()[static_cast<std::size_t>(indices[i])];
            const engine::Vertex& b = frame.vertices()[static_cast<std::size_t>(indices[i + 1])];
            const engine::Vertex& c = frame.vertices()[static_cast<std::size_t>(indices[i + 2])];
            // Half the cross product of two sides is the triangle's area in design units, and the
            // squared scale turns it into pixels. Sides of 10 and 20 at a right angle give 100, or
            // 400 at a scale of 2. Overlapping triangles are each counted in full.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2 * scale * scale;
        }
        // The alpha printed is that of the command's first vertex and says nothing about the
        // others.
        const engine::Vertex& first = frame.vertices()[static_cast<std::size_t>(indices[0])];
        std::printf("  %-45s blend %d  triangles %3u  pixels %9.0f  alpha %3d  texture %dx%d\n",
                    command.texture ? command.texture->getName().c_str() : "(colour)", static_cast<int>(command.blend),
                    command.indexCount / 3, area, first.color.a, command.texture ? command.texture->getPixelsWide() : 0,
                    command.texture ? command.texture->getPixelsHigh() : 0);
    }
}
