#pragma once

#include <memory>
#include <string>

#include "FloorRenderer.h"
#include "FrameStats.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "support/GameHarness.h"

class MyAbstractStageLayer;
class SceneMain;

// What one scene of the game costs per frame at one frame size: the game's logic on the null backend
// (input, actions, updates, scene-graph walk, draw list), the engine's SDL backend drawing that frame
// offscreen or in a window, and the floor drawing the same frame with plain SDL2 calls; frames of the engine and the
// floor interleaved, their order swapped every frame.
struct SceneCost {
    std::string scene;
    engine::Size frameSize;
    FrameTimes logic, engineDraw, engineFrame, floorDraw;
    unsigned engineCalls = 0, floorCalls = 0;
    double differingPixels = -1;   // share of the last frame's pixels the engine and the floor draw apart
    double apartFromReference = -1;   // the same share between the engine and OpenGL (-1: no display)
};

// Drives the real game (GameApplication on the null backend, through the test harness and its
// room player) to the scenes measured, and draws its frames on an SDL backend of its own and the floor.
class GameFrameBench {
public:
    // The rooms measured: room 15 in play and its result, and room 00's first page of speech.
    enum class Room { InPlay, Speech };
    // With `inWindow` the engine draws in a real window (SDL's software renderer) instead of offscreen.
    GameFrameBench(const engine::Size& frameSize, bool draw, bool inWindow = false, Room room = Room::InPlay);
    ~GameFrameBench();

    bool isReady() const { return ready; }
    // Room 15 in play: frames while the room's clock runs (a new attempt when one ends).
    SceneCost measurePlay(int frames);
    // The result screen after room 15 is cleared.
    SceneCost measureResult(int frames);
    // Room 00's first page of speech (text drawn at the frame's pixel size over the room), standing.
    SceneCost measureSpeech(int frames);
    // Frames between the one a touch that takes a jewel arrives in and the first drawn frame in which
    // the jewel's cell looks different; negative when no jewel could be taken. The worst of `touches`.
    int inputToScreenFrames(int touches);
    // Prints the draw list of the last frame: texture, blend mode, quads and their pixel area.
    void printLastFrame() const;

private:
    bool enterRoom();
    bool startAttempt();
    bool waitForSpeech();
    // The last frame's pixels apart from the floor and from OpenGL, into `cost`.
    void comparePictures(SceneCost& cost);
    void measureFrame(SceneCost& cost, bool engineFirst);
    // The share of pixels of the last frame whose colour differs between the engine and the floor by
    // more than a rounding step.
    double differingPixels() const;
    // The share of pixels of the last frame apart between the engine and the same frame drawn by
    // OpenGL in a window of its own (Mesa here: a rasteriser written by others, the reference); -1
    // without a display.
    double apartFromReference();
    SceneMain* playScene() const;
    MyAbstractStageLayer* room() const;

    engine::Size frameSize;
    bool draw;
    bool inWindow = false;
    Room measured;
    bool ready = false;
    testsupport::GameHarness game;
    std::unique_ptr<engine::SdlBackend> drawing;     // draws the director's frames (offscreen or in a window),
                                                     // not installed in it
    std::unique_ptr<engine::SdlBackend> reference;   // OpenGL, made when first asked
    std::unique_ptr<FloorRenderer> floor;
};
