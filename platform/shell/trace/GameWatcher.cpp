/*
 * Turns game events and scene changes into trace lines. Between attach() and detach() the shared
 * GameEvents calls the on... methods, which pass their values straight to the TraceWriter; scenes
 * are polled instead, through afterFrame(). The writer is held by reference and must outlive the
 * watcher.
 */
#include "platform/shell/trace/GameWatcher.h"

#include "engine/director/Director.h"
#include "framework/scene/ASceneManager.h"
#include "game/result/ResultSheet.h"
#include "game/stage/GameEvents.h"
#include "platform/shell/trace/TraceWriter.h"

namespace shell {

GameWatcher::GameWatcher(TraceWriter& trace_) : trace(trace_) {}

GameWatcher::~GameWatcher()
{
    // GameEvents holds a plain pointer to this object, so it has to be withdrawn before the object
    // goes.
    detach();
}

void GameWatcher::attach()
{
    if (attached)
        return;
    GameEvents::shared().addListener(this);
    attached = true;
}

void GameWatcher::detach()
{
    if (!attached)
        return;
    GameEvents::shared().removeListener(this);
    attached = false;
}

void GameWatcher::onJewelTaken(int column, int row, int jewelTag)
{
    trace.jewel(column, row, jewelTag);
}

void GameWatcher::onMiss(const engine::Point& location)
{
    trace.miss(location.x, location.y);
}

void GameWatcher::onTrap(int trapTag, int lifeLeft)
{
    trace.trap(trapTag, lifeLeft);
}

void GameWatcher::onStageModeChanged(int mode)
{
    trace.stage(mode);
}

void GameWatcher::onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best)
{
    // event() has already put the frame and the event name in, so these fields follow them.
    JsonObject line = trace.event("result");
    line.add("room", stageNo)
        .add("state", clearState)
        .add("score", sheet.score)
        .add("timeBonus", sheet.timeBonus)
        .add("lifeBonus", sheet.lifeBonus)
        .add("total", sheet.total)
        .add("best", best);
    trace.write(line);
}

void GameWatcher::watchScene()
{
    const engine::Director* director = engine::Director::getInstanceIfAny();
    if (!director || !director->getRunningScene())
        return;
    const int index = ASceneManager::sharedManager()->getCurrentIndex();
    // Only a changed index is written: a scene that comes and goes within one frame, or is
    // replaced by one with the same index, leaves no line.
    if (index == lastSceneIndex)
        return;
    // Scene 3 first, then 5, gives index 3 with previous null, then index 5 with previous 3.
    trace.scene(index, lastSceneIndex == GameView::kNoSettledScene ? JsonValue() : JsonValue(lastSceneIndex));
    lastSceneIndex = index;
}

void GameWatcher::afterFrame()
{
    watchScene();
}

} // namespace shell
