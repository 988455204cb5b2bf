#include "platform/shell/trace/GameWatcher.h"

#include <climits>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/scene/ASceneManager.h"
#include "game/result/MyResultManager.h"
#include "game/scene/MySounds.h"
#include "game/scene/SceneMain.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/trap/MyTrapProtocol.h"
#include "platform/shell/trace/TraceWriter.h"
#include "platform/shell/trace/TracingAudioEngine.h"
#include "platform/shell/GameView.h"

namespace shell {

namespace {

// A node with nothing to draw whose per-frame update runs before every other one.
class StageProbe : public engine::Node {
public:
    explicit StageProbe(GameWatcher& watcher_) : watcher(watcher_) {}
    void update(float) override { watcher.watchStage(); }

private:
    GameWatcher& watcher;
};

} // namespace

GameWatcher::GameWatcher(TraceWriter& trace_, TracingAudioEngine* audio_) : trace(trace_), audio(audio_) {}

GameWatcher::~GameWatcher()
{
    detach();
    if (pending.room)
        pending.room->release();
    if (lastRoom)
        lastRoom->release();
}

void GameWatcher::attach()
{
    if (attached)
        return;
    engine::Director* director = engine::Director::getInstance();
    director->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    probe = new StageProbe(*this);
    probe->init();
    director->getScheduler()->scheduleUpdate(probe, INT_MIN, false);
    attached = true;
}

void GameWatcher::detach()
{
    if (!attached)
        return;
    if (engine::Director* director = engine::Director::getInstanceIfAny()) {
        director->getTouchDispatcher()->removeDelegate(this);
        director->getScheduler()->unscheduleUpdate(probe);
    }
    probe->release();
    probe = nullptr;
    attached = false;
}

bool GameWatcher::onTouchBegan(engine::Touch* touch)
{
    resolve();
    MyAbstractStageLayer* room = GameView::playedRoom();
    if (room && touch && room->isPlayMode() && !room->isAnimateCautionLayer())
        foresee(room, touch->getLocation());
    return false;   // only watching
}

// The jewel layer's rule: the first trap that covers the point catches; else the cell decides.
void GameWatcher::foresee(MyAbstractStageLayer* room, const engine::Point& location)
{
    MyJewelLayer* jewels = room->getJewelLayer();
    if (!jewels)
        return;
    PendingTouch touch;
    touch.location = location;
    touch.life = room->getLife();
    touch.untouched = jewels->getCellManager().getTouchSize();
    touch.missPlays = audio ? audio->effectPlays(MySounds::kMiss) : 0;

    const engine::Point trapPoint = jewels->getTrapHolder()->convertToNodeSpace(location);
    for (MyTrapProtocol* trap : jewels->getTrapList()) {
        if (trap->collide(trapPoint)) {
            touch.outcome = Foreseen::Trap;
            touch.tag = MyTrapProtocol::toNode(trap)->getTag();
            break;
        }
    }
    if (touch.outcome == Foreseen::Nothing) {
        MyTablePosition cell;
        MyCellManager::convertPositionToCR(jewels->getJewelHolder()->convertToNodeSpace(location), cell);
        touch.column = cell.column;
        touch.row = cell.row;
        const engine::Sprite* jewel = jewels->getJewel(cell.column, cell.row);
        touch.outcome = jewel ? Foreseen::Jewel : Foreseen::Miss;
        touch.tag = jewel ? jewel->getTag() : -1;
    }
    touch.room = room;
    room->retain();
    pending = touch;
}

void GameWatcher::resolve()
{
    MyAbstractStageLayer* room = pending.room;
    if (!room)
        return;
    const PendingTouch touch = pending;
    pending = PendingTouch();

    MyJewelLayer* jewels = room->getJewelLayer();
    const int untouched = jewels ? jewels->getCellManager().getTouchSize() : touch.untouched;
    const bool missHeard = audio && audio->effectPlays(MySounds::kMiss) > touch.missPlays;
    if (room->getLife() < touch.life)
        trace.trap(touch.outcome == Foreseen::Trap ? touch.tag : -1, room->getLife());
    else if (untouched < touch.untouched && touch.outcome == Foreseen::Jewel)
        trace.jewel(touch.column, touch.row, touch.tag);
    else if (missHeard)
        trace.miss(touch.location.x, touch.location.y);
    room->release();
}

void GameWatcher::afterInput()
{
    resolve();
    watchStage();
}

void GameWatcher::watchScene()
{
    const engine::Director* director = engine::Director::getInstanceIfAny();
    if (!director || !director->getRunningScene())
        return;
    const int index = ASceneManager::sharedManager()->getCurrentIndex();
    if (index == lastSceneIndex)
        return;
    trace.scene(index, lastSceneIndex == GameView::kNoSettledScene ? JsonValue() : JsonValue(lastSceneIndex));
    lastSceneIndex = index;
}

void GameWatcher::watchStage()
{
    MyAbstractStageLayer* room = GameView::playedRoom();
    if (room != lastRoom) {
        if (room)
            room->retain();
        if (lastRoom)
            lastRoom->release();
        lastRoom = room;
        lastStageMode = -1;
    }
    if (!room || room->getMode() == lastStageMode)
        return;
    lastStageMode = room->getMode();
    trace.stage(lastStageMode);
}

void GameWatcher::watchResult()
{
    SceneMain* scene = GameView::playScene();
    if (!scene || scene->getCurrentMode() != SceneMain::MODE_RESULT) {
        resultWritten = false;
        return;
    }
    if (resultWritten)
        return;
    resultWritten = true;
    const MyAbstractStageLayer* room = scene->getRoomLayer();
    JsonObject line = trace.event("result");
    line.add("room", scene->getStageNo())
        .add("state", room ? static_cast<int>(room->getClearState()) : 0)
        .add("score", GameView::shownNumber(scene->getScoreNumber()))
        .add("timeBonus", GameView::shownNumber(scene->getTimeBonusNumber()))
        .add("lifeBonus", GameView::shownNumber(scene->getLifeBonusNumber()))
        .add("total", GameView::shownNumber(scene->getTotalNumber()))
        .add("best", GameView::shownNumber(scene->getBestNumber()));
    trace.write(line);
}

void GameWatcher::afterFrame()
{
    resolve();
    watchScene();
    watchStage();
    watchResult();
}

} // namespace shell
