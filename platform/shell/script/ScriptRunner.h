#pragma once

#include <string>
#include <vector>

#include "platform/shell/script/ScriptParser.h"
#include "platform/shell/GameView.h"

namespace shell {

// What a running script needs from the game: a way to touch and press keys, and a look at where
// the game is.
class ScriptContext {
public:
    enum class TouchPhase { Began, Moved, Ended };

    virtual ~ScriptContext() = default;
    // Touch id 0 in design points; delivered as input of the frame about to run.
    virtual void touch(TouchPhase phase, float x, float y) = 0;
    virtual void key(ScriptKey key) = 0;
    // The index of the scene that is shown and takes input, or kNoSettledScene while none is or
    // while a scene change is still running.
    virtual int settledSceneIndex() const = 0;
    // The stage mode of the play scene's room, or kNoStageMode when no room is being played.
    virtual int stageMode() const = 0;
    // Saves the last frame drawn; false (and one log line) when there is none or it cannot be written.
    virtual bool saveScreenshot(const std::string& file) = 0;

    static constexpr int kNoSettledScene = GameView::kNoSettledScene;
    static constexpr int kNoStageMode = GameView::kNoStageMode;
};

// Plays a parsed script frame by frame. beginFrame() is called once before each frame: it delivers
// that frame's input and answers whether the run goes on.
//
// Every command that gives input (tap, down, move, up, key) is the input of one frame; the script
// goes on in the next frame, where a tap's touch goes up first. `wait N` lets N frames run. A
// `wait-for` is checked before each frame and lets frames run until it holds, for at most
// kWaitForLimit frames. `screenshot` saves the frame drawn last and takes no frame of its own.
class ScriptRunner {
public:
    static constexpr long kWaitForLimit = 36000;

    enum class Status {
        Running,    // run the frame
        Finished,   // no commands left
        Quit,       // the script said quit: end the run without running the frame
        TimedOut,   // a wait-for ran out: see failedCommand()
    };

    explicit ScriptRunner(std::vector<ScriptCommand> commands);

    Status beginFrame(ScriptContext& context);
    // The wait-for that ran out, once the status was TimedOut.
    const ScriptCommand* failedCommand() const { return failed; }
    // Whether a screenshot command could not save its file (the run goes on; its status says so).
    bool screenshotFailed() const { return screenshotsFailed > 0; }

private:
    bool conditionHolds(const ScriptCommand& command, const ScriptContext& context) const;

    std::vector<ScriptCommand> commands;
    std::size_t next = 0;
    long framesLeft = -1;       // of the current wait; -1 before it starts
    long framesWaited = 0;      // by the current wait-for
    bool touchToLift = false;   // a tap went down in the last frame
    float liftX = 0, liftY = 0;
    const ScriptCommand* failed = nullptr;
    int screenshotsFailed = 0;
};

} // namespace shell
