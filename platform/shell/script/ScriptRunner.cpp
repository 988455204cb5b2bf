/*
 * Feeds parsed commands to a ScriptContext in order. beginFrame works through them until one needs
 * a frame or ends the run, so commands that need no frame are handled in the same call as the one
 * after them. The position, the counters and the pending lift carry unfinished work over to the
 * next call.
 */
#include "platform/shell/script/ScriptRunner.h"

#include <utility>

namespace shell {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands_) : commands(std::move(commands_)) {}

bool ScriptRunner::conditionHolds(const ScriptCommand& command, const ScriptContext& context) const
{
    if (command.kind == ScriptCommand::Kind::WaitForScene)
        return context.settledSceneIndex() == command.value;
    return context.stageMode() == command.value;
}

ScriptRunner::Status ScriptRunner::beginFrame(ScriptContext& context)
{
    using Kind = ScriptCommand::Kind;
    using Phase = ScriptContext::TouchPhase;

    // This comes before the commands, so when two taps follow each other the first touch ends
    // before the second begins, both in the same call.
    if (touchToLift) {
        touchToLift = false;
        context.touch(Phase::Ended, liftX, liftY);
    }

    while (next < commands.size()) {
        const ScriptCommand& command = commands[next];
        switch (command.kind) {
        case Kind::Wait:
            // -1 means not started and 0 means used up. With wait 2, two calls return Running and
            // the third goes on to the next command; wait 0 goes on at once.
            if (framesLeft < 0)
                framesLeft = command.frames;
            if (framesLeft > 0) {
                --framesLeft;
                return Status::Running;
            }
            framesLeft = -1;
            ++next;
            break;

        case Kind::Tap:
            context.touch(Phase::Began, command.x, command.y);
            touchToLift = true;
            liftX = command.x;
            liftY = command.y;
            ++next;
            return Status::Running;

        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            context.touch(command.kind == Kind::Down ? Phase::Began : command.kind == Kind::Move ? Phase::Moved : Phase::Ended,
                          command.x, command.y);
            ++next;
            return Status::Running;

        case Kind::Key:
            context.key(command.key);
            ++next;
            return Status::Running;

        case Kind::WaitForScene:
        case Kind::WaitForMode:
            if (conditionHolds(command, context)) {
                framesWaited = 0;
                ++next;
                break;
            }
            if (framesWaited >= kWaitForLimit) {
                // This points into commands, whose elements must stay in place for failedCommand()
                // to work.
                failed = &command;
                return Status::TimedOut;
            }
            ++framesWaited;
            return Status::Running;

        case Kind::Screenshot:
            if (!context.saveScreenshot(command.file))
                ++screenshotsFailed;
            ++next;
            break;

        case Kind::Quit:
            return Status::Quit;
        }
    }
    return Status::Finished;
}

} // namespace shell
