/*
 * Runs the play scene as a set of modes. onCreate builds the screen and the room, and onUpdate
 * then acts on the current mode. A step that waits for the host sends a request naming the mode it
 * waits in and the mode to enter next, and onResponseCode makes that change when the answer comes.
 * The room reports its end through onMissionFinished, which leads to the result; retry and next go
 * back to MODE_ATTEMPT. Leaving during play goes through a dialog that pauses the room.
 */
#include "game/scene/SceneMain.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ISceneRequestListener.h"
#include "framework/scene/ASceneParameter.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "framework/app/AppSetting.h"
#include "game/room/MyStageCatalogue.h"
#include "game/scene/MyGameLinks.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/MySounds.h"
#include "game/stage/MyAbstractStageLayer.h"

namespace {

constexpr int kRoomZ = 1;
constexpr int kNoAnswer = -1;   // wait and next mode of a request nobody waits for
const char* const kShareTag = "Scene Main";

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

} // namespace

SceneMain* SceneMain::create()
{
    return engine::createAutoreleased<SceneMain>();
}

SceneMain::~SceneMain()
{
    engine::releaseAndClear(resultLayer);
    engine::releaseAndClear(navigationMenu);
    engine::releaseAndClear(nextItem);
    engine::releaseAndClear(shareMenu);
    engine::releaseAndClear(roomLayer);
    engine::releaseAndClear(goodBackground);
    engine::releaseAndClear(badBackground);
    engine::releaseAndClear(incompleteBanner);
    engine::releaseAndClear(perfectBanner);
    engine::releaseAndClear(clearBanner);
    engine::releaseAndClear(timeOverBanner);
    engine::releaseAndClear(starBar);
    engine::releaseAndClear(scoreNumber);
    engine::releaseAndClear(timeBonusNumber);
    engine::releaseAndClear(lifeBonusNumber);
    engine::releaseAndClear(totalNumber);
    engine::releaseAndClear(bestNumber);
}

bool SceneMain::onCreate(int previousSceneIndex, const ASceneParameter& parameter)
{
    firstStage = previousSceneIndex == SCENE_INDEX_SELECT;
    const int requested = parameter.getInt(kParameterStageNo, 0);
    // With 16 rooms, a request for 20 plays room 15 and one for -3 plays room 0.
    stageNo = std::clamp(requested, 0, MyStageCatalogue::getLastStageNo());
    if (stageNo != requested)
        engine::log("SceneMain: no room %d, playing room %d", requested, stageNo);

    // Read before anything is built, since constructStage passes all four on to the room in its
    // frame.
    gameSize = getValidGameContentSize();
    gameOrigin = getValidGameContentOrigin();
    visibleSize = settings->getVisibleSize();
    visibleOrigin = settings->getVisibleOrigin();

    if (!buildResultLayer() || !buildHeaderBand())
        return false;
    // Read before a fade can lower it: fadeMusic scales from this value, and startAttempt and
    // onHide put it back.
    savedMusicVolume = audio()->getBackgroundMusicVolume();
    if (!constructStage(stageNo))
        return false;
    setNextMode(MODE_START);
    return true;
}

bool SceneMain::constructStage(int n)
{
    MyAbstractStageLayer* const room =
        MyStageCatalogue::create(n, StageFrame{this, gameOrigin, gameSize, visibleOrigin, visibleSize});
    if (!room) {
        engine::log("SceneMain: room %d cannot be built", n);
        return false;
    }
    // The room arrives autoreleased; setRoomLayer takes the reference that keeps it.
    setRoomLayer(room);
    return true;
}

// Being given the present room again changes nothing. Otherwise the old room leaves the scene
// before its reference is dropped, and null leaves the scene with no room.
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

// The next scene starts with the volume the player chose, whatever the fade left.
void SceneMain::onHide(int)
{
    requestEvent(EVENT_LEAVE, kNoAnswer, kNoAnswer);
    audio()->stopBackgroundMusic();
    audio()->setBackgroundMusicVolume(savedMusicVolume);
}

void SceneMain::onUpdate(int mode, float dt)
{
    switch (mode) {
    case MODE_START:
        // The waiting mode is set before the request goes out, so an answer that comes at once is
        // not overwritten by it.
        setNextMode(MODE_WAIT_START);
        requestEvent(EVENT_START, MODE_WAIT_START, MODE_ATTEMPT);
        break;
    // Lasts a single update, as startAttempt moves on to the waiting mode itself.
    case MODE_ATTEMPT:
        startAttempt();
        break;
    case MODE_RESULT:
        showResult();
        break;
    // The fade runs while the host is awaited and goes on after its answer, and the buttons need
    // both the answer and the full fade. An answer after 0.3 seconds still waits for the fade to
    // end; one after 2.5 seconds finds it finished and moves on at the next update.
    case MODE_FADE_WAIT:
        fadeMusic(dt);
        break;
    case MODE_FADE_ANSWERED:
        fadeMusic(dt);
        if (fadeTime >= kMusicFadeSeconds)
            setNextMode(MODE_RESULT_READY);
        break;
    case MODE_RESULT_READY:
        openButtons();
        break;
    default:
        break;
    }
}

// Only a result of 1 that carries one of the three waiting modes moves the scene on; any other
// answer leaves the mode alone.
void SceneMain::onResponseCode(int, int waitMode, int requestedMode, int result)
{
    if (result != 1)
        return;
    if (waitMode == MODE_WAIT_START || waitMode == MODE_WAIT_ATTEMPT || waitMode == MODE_FADE_WAIT)
        setNextMode(requestedMode);
}

void SceneMain::startAttempt()
{
    // Undoes the fade of the previous result before the room starts again.
    audio()->setBackgroundMusicVolume(savedMusicVolume);
    if (roomLayer) {
        // The same room object is prepared again for each attempt, so a retry needs no new room.
        roomLayer->initialize();
        roomLayer->setVisible(true);
    }
    hideResult();
    AConnector::sharedConnector()->gc();
    setNextMode(MODE_WAIT_ATTEMPT);
    requestEvent(EVENT_ATTEMPT, MODE_WAIT_ATTEMPT, MODE_PLAYING);
}

// Linear from the saved volume to silence over one second, however soon the host answers.
void SceneMain::fadeMusic(float dt)
{
    fadeTime += dt;
    // A saved volume of 0.8 gives 0.6 after a quarter of a second. The min stops the factor at
    // zero instead of letting it go negative. The time serves directly as the fraction because the
    // fade lasts one second; for another length it would have to be divided by that length.
    audio()->setBackgroundMusicVolume(savedMusicVolume * (1 - std::min(fadeTime, kMusicFadeSeconds)));
}

// Only sets the mode, so the result is shown from a later onUpdate and not inside the room's own
// call.
void SceneMain::onMissionFinished()
{
    setNextMode(MODE_RESULT);
}

// --- leaving the room ---

void SceneMain::onMenuPause(engine::Ref*)
{
    confirmBackToTitle();
}

// Asked once: a second press while the question is open would save the asking mode as the mode to
// return to, and a "no" would then leave the room paused for ever.
void SceneMain::confirmBackToTitle()
{
    if (getNextMode() == MODE_LEAVE_DIALOG)
        return;
    // The next mode is saved, not the current one, so a change already asked for is not lost when
    // the player stays.
    modeBeforeDialog = getNextMode();
    setNextMode(MODE_LEAVE_DIALOG);
    if (roomLayer)
        roomLayer->pause();
    if (language == engine::LanguageType::Japanese)
        showAlertDialog(kDialogLeaveRoom, "確認", "タイトルへ戻りますか？", nullptr, nullptr);
    else
        showAlertDialog(kDialogLeaveRoom, "Confirm", "Go back title?", nullptr, nullptr);
}

void SceneMain::onResponseDialogCode(int mode, int dialogId, int result)
{
    // Answers to other dialogs, or ones that come when the question is no longer open, are
    // dropped.
    if (mode != MODE_LEAVE_DIALOG || dialogId != kDialogLeaveRoom)
        return;
    if (result == 1) {
        changeScene(SCENE_INDEX_TITLE);
        return;
    }
    // Any result other than 1 counts as staying: the saved mode returns and the pause made in
    // confirmBackToTitle is lifted.
    setNextMode(modeBeforeDialog);
    if (roomLayer)
        roomLayer->resume();
}

void SceneMain::onBackPressed(int mode)
{
    if (!isCurrent())
        return;
    // During play the key asks first, while on the result screen it leaves at once. In other modes
    // it does nothing.
    if (mode == MODE_PLAYING)
        confirmBackToTitle();
    else if (mode == MODE_RESULT_WAIT)
        changeScene(SCENE_INDEX_TITLE);
}

// Once a change to another scene has begun, this scene is no longer the one the player acts on.
bool SceneMain::isCurrent() const
{
    return sceneManager->getCurrentIndex() == kSceneIndex;
}

// Each button handler of the result screen asks this first, so a second press after a scene change
// has begun plays no click and starts nothing.
bool SceneMain::ignoresButtons() const
{
    return isTransitionMode() || !isCurrent();
}

// --- the result screen's buttons ---

void SceneMain::onMenuRetry(engine::Ref*)
{
    if (ignoresButtons())
        return;
    audio()->playEffect(MySounds::kClick);
    firstStage = false;
    // Goes straight to MODE_ATTEMPT, skipping the start request that MODE_START makes when the
    // scene opens.
    setNextMode(MODE_ATTEMPT);
}

void SceneMain::onMenuNext(engine::Ref*)
{
    if (ignoresButtons())
        return;
    audio()->playEffect(MySounds::kClick);
    // Stops at the last room: with 16 rooms, 14 leads to 15, and 15 is built anew as 15.
    stageNo = std::min(stageNo + 1, MyStageCatalogue::getLastStageNo());
    firstStage = false;
    constructStage(stageNo);
    setNextMode(MODE_ATTEMPT);
}

void SceneMain::onMenuTitle(engine::Ref*)
{
    if (ignoresButtons())
        return;
    audio()->playEffect(MySounds::kClick);
    changeScene(SCENE_INDEX_TITLE);
}

void SceneMain::onMenuSelect(engine::Ref*)
{
    if (ignoresButtons())
        return;
    audio()->playEffect(MySounds::kClick);
    changeScene(SCENE_INDEX_SELECT);
}

// The networks differ only in the name reported and the connector method passed as `post`; guard,
// click and message are common to all.
void SceneMain::share(const char* network, bool (AConnector::*post)(const char*, const char*, const char*))
{
    if (ignoresButtons())
        return;
    audio()->playEffect(MySounds::kClick);
    sendGAEvent(network, "Scene Main", "Click", 0);
    // Held in a local so that the pointer from c_str stays valid during the call.
    const std::string message = createPostMessage();
    (AConnector::sharedConnector()->*post)(message.c_str(), MyGameLinks::kStorePage, kShareTag);
}

void SceneMain::onMenuTwitter(engine::Ref*)
{
    share("Twitter", &AConnector::postTweet);
}

void SceneMain::onMenuFacebook(engine::Ref*)
{
    share("Facebook", &AConnector::postFacebook);
}

void SceneMain::onMenuLine(engine::Ref*)
{
    share("LINE", &AConnector::postLine);
}

void SceneMain::onMenuGameFeat(engine::Ref*)
{
    if (ignoresButtons())
        return;
    audio()->playEffect(MySounds::kClick);
    sendGAEvent("Game Feat", "Scene Main", "Click", 0);
    requestEvent(EVENT_GAME_FEAT, kNoAnswer, kNoAnswer);
}

// The room's own score without bonuses, and the room number as the room select shows it (from 0);
// the number runs straight into the closing text.
std::string SceneMain::createPostMessage() const
{
    // With no room the post reads as a failed attempt with a score of 0.
    const bool got = roomLayer && roomLayer->getClearState() > CLEAR_STATE_NONE;
    const std::string score = std::to_string(roomLayer ? roomLayer->getScore() : 0);
    const std::string room = std::to_string(stageNo);
    if (language == engine::LanguageType::Japanese)
        return std::string(got ? "宝石ゲット!! " : "捕まっちゃった(>_<) ") + "スコア:" + score + " atステージ" + room +
               "【無料ゲーム】怪盗クイボ #クイボ";
    // A score of 1200 in room 3 after a success gives "Get jewels! Score:1200 at Stage3[Free
    // game]Quibo the phantom thief #Quibo".
    return std::string(got ? "Get jewels! " : "In Jail. ") + "Score:" + score + " at Stage" + room +
           "[Free game]Quibo the phantom thief #Quibo";
}
