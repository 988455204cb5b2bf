#include "game/scene/SceneMain.h"

#include "engine/core/Ref.h"
#include "framework/ASceneParameter.h"
#include "game/stage/MyAbstractStageLayer.h"

namespace {

constexpr int kSceneRoomSelect = 1;
constexpr int kSceneTitle = 0;
constexpr int kRoomZ = 1;

} // namespace

SceneMain* SceneMain::create()
{
    return engine::createAutoreleased<SceneMain>();
}

SceneMain::~SceneMain()
{
    engine::releaseAndClear(roomLayer);
}

bool SceneMain::onCreate(int previousSceneIndex, const ASceneParameter& parameter)
{
    firstStage = previousSceneIndex == kSceneRoomSelect;
    stageNo = parameter.getInt(kParameterStageNo, 0);
    return true;
}

void SceneMain::onHide(int)
{
}

void SceneMain::onUpdate(int, float)
{
}

void SceneMain::onMissionFinished()
{
    setNextMode(MODE_RESULT);
}

void SceneMain::onMenuPause(engine::Ref*)
{
    confirmBackToTitle();
}

void SceneMain::confirmBackToTitle()
{
    modeBeforeDialog = getNextMode();
    setNextMode(MODE_LEAVE_DIALOG);
    if (roomLayer)
        roomLayer->pause();
    if (language == engine::LanguageType::Japanese)
        showAlertDialog(kDialogLeaveRoom, "確認", "タイトルへ戻りますか？", nullptr, nullptr);
    else
        showAlertDialog(kDialogLeaveRoom, "Confirm", "Go back title?", nullptr, nullptr);
}

void SceneMain::onResponseDialogCode(int mode, int, int result)
{
    if (mode != MODE_LEAVE_DIALOG)
        return;
    if (result == 1) {
        changeScene(kSceneTitle);
        return;
    }
    setNextMode(modeBeforeDialog);
    if (roomLayer)
        roomLayer->resume();
}

void SceneMain::setRoomLayer(MyAbstractStageLayer* room)
{
    if (room == roomLayer)
        return;
    if (roomLayer)
        roomLayer->removeFromParent();
    engine::assignRetained(roomLayer, room);
    if (roomLayer)
        addChild(roomLayer, kRoomZ);
}
