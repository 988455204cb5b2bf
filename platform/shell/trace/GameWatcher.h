#pragma once

#include "game/stage/IGameEventListener.h"
#include "platform/shell/GameView.h"

namespace shell {

class TraceWriter;

// Writes what happens in the game to the trace: what the game tells (a jewel taken, a miss, a trap,
// the stage mode of the room, the result sheet), as it tells it, and the scene the manager holds,
// looked at after every frame.
class GameWatcher : public IGameEventListener {
public:
    explicit GameWatcher(TraceWriter& trace);
    ~GameWatcher() override;
    GameWatcher(const GameWatcher&) = delete;
    GameWatcher& operator=(const GameWatcher&) = delete;

    // Starts and stops listening to the game's events.
    void attach();
    void detach();

    // After the whole frame.
    void afterFrame();

    // --- IGameEventListener ---
    void onJewelTaken(int column, int row, int jewelTag) override;
    void onMiss(const engine::Point& location) override;
    void onTrap(int trapTag, int lifeLeft) override;
    void onStageModeChanged(int mode) override;
    void onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best) override;

private:
    void watchScene();

    TraceWriter& trace;
    bool attached = false;
    int lastSceneIndex = GameView::kNoSettledScene;
};

} // namespace shell
