#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "platform/shell/GameView.h"

namespace engine {
class Node;
}

class MyAbstractStageLayer;

namespace shell {

class TraceWriter;
class TracingAudioEngine;

// Watches the game for the trace: scene changes, the stage mode of the room being played, the
// result screen, and the outcome of every touch during play (a jewel taken, a miss, a trap).
//
// The stage mode is looked at three times a frame: after the input, before every other per-frame
// update (after the actions, whose callbacks move the room on) and after the frame, so a mode that
// lasts until the next look is seen even when the room's own update leaves it in the same frame.
//
// The outcome of a touch is foreseen the way the jewel layer will judge it, from a touch handler
// that is asked before every handler of the game and claims nothing; it is written once the
// frame's input has been handled and the room shows that it happened (a jewel cell gone, a life
// lost, the miss sound played), so a touch that some other handler kept for itself writes nothing.
class GameWatcher : public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = -2000000;   // before the host dialog and the game

    // `audio` may be null (then misses are not written).
    GameWatcher(TraceWriter& trace, TracingAudioEngine* audio);
    ~GameWatcher() override;
    GameWatcher(const GameWatcher&) = delete;
    GameWatcher& operator=(const GameWatcher&) = delete;

    void attach();
    void detach();

    // After the frame's input (ShellBackend's after-input hook).
    void afterInput();
    // After the whole frame.
    void afterFrame();

    bool onTouchBegan(engine::Touch* touch) override;
    // Looks at the stage mode now (the probe calls it before the frame's updates).
    void watchStage();

private:
    enum class Foreseen { Nothing, Jewel, Miss, Trap };
    struct PendingTouch {
        MyAbstractStageLayer* room = nullptr;   // retained while pending
        Foreseen outcome = Foreseen::Nothing;
        engine::Point location;
        int column = -1, row = -1, tag = -1;
        int life = 0, untouched = 0;
        unsigned long missPlays = 0;
    };

    void foresee(MyAbstractStageLayer* room, const engine::Point& location);
    void resolve();
    void watchScene();
    void watchResult();

    TraceWriter& trace;
    TracingAudioEngine* audio;
    bool attached = false;
    engine::Node* probe = nullptr;              // retained; scheduled first among the updates
    PendingTouch pending;
    int lastSceneIndex = GameView::kNoSettledScene;
    MyAbstractStageLayer* lastRoom = nullptr;   // retained, so its address is not reused unseen
    int lastStageMode = -1;
    bool resultWritten = false;
};

} // namespace shell
