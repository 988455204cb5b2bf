/*
 * Runs one attempt at a room as a chain of modes. The breaker darkens the room, its last callback
 * sets MODE_MISSION_START, and update() starts the banner and later runs the clock in MODE_PLAY.
 * Reports from the jewel layer or the clock end play, and the end banner's callback sets
 * MODE_FINISH, on which update() tells the scene. Callbacks go through setMode(), so that a pause
 * holds back the mode they ask for. initialize() must run before each attempt, as it resets the
 * score, lives, lamps and mode.
 */
#include "game/stage/MyAbstractStageLayer.h"

#include <cstdint>
#include <string>

#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "framework/ui/AUIToggleButton.h"
#include "game/stage/GameEvents.h"
#include "game/stage/IStageLayerListener.h"
#include "game/stage/MyCautionLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/stage/MyScoreLayer.h"
#include "game/stage/MyTimeLayer.h"

namespace {

constexpr const char* kSoundBreaker = "sound/on10.ogg";
constexpr const char* kMusicRoom = "sound/tq58_ys022.mp3";

constexpr float kLightsOffFade = 2.6f;       // jewels and traps fade away with the lights
constexpr float kHintFadeOut = 1.6f;
constexpr float kRevealAtTimeOver = 1.35f;   // what was left fades back in at the end
constexpr float kRevealAtCaught = 3.2f;
constexpr float kRevealAtComplete = 0.8f;

// The pause between two steps of darkness: 0.1 to 0.3 s, from one random fraction.
float darknessPause()
{
    return static_cast<float>(0.1 + 0.2 * engine::genrand_real1());
}

} // namespace

MyAbstractStageLayer* MyAbstractStageLayer::create(const StageFrame& frame)
{
    return createStage<MyAbstractStageLayer>(frame);
}

MyAbstractStageLayer::~MyAbstractStageLayer()
{
    // Gives back one reference per entry, so a node must have been retained once for each time it
    // stands in keptNodes.
    for (engine::Node* node : keptNodes)
        node->release();
}

bool MyAbstractStageLayer::init(const StageFrame& frame)
{
    if (!Layer::init())
        return false;
    scene = frame.scene;
    contentOrigin = frame.contentOrigin;
    contentSize = frame.contentSize;
    windowSize = engine::Director::getInstance()->getWinSize();
    if (!buildScreen(frame.visibleOrigin, frame.visibleSize))
        return false;
    // Reached only when the screen was built, so a failed init() schedules no frames.
    scheduleUpdate();
    return true;
}

void MyAbstractStageLayer::setMode(int next)
{
    // A banner that ends during a pause must not break the pause: its mode, say MODE_PLAY,
    // replaces the saved one and is entered by resume().
    if (mode == MODE_PAUSED)
        savedMode = next;
    else
        changeMode(next);
}

void MyAbstractStageLayer::changeMode(int next)
{
    // Listeners hear real changes only; setting the same mode again is silent.
    if (next == mode)
        return;
    mode = next;
    GameEvents::shared().onStageModeChanged(mode);
}

void MyAbstractStageLayer::initialize()
{
    // Set directly, because setMode() would only save the mode if the attempt is restarted from a
    // pause.
    mode = MODE_READY;
    GameEvents::shared().onStageModeChanged(mode);   // told even when it was ready: an attempt begins
    elapsedTime = 0;
    clearState = CLEAR_STATE_NONE;
    combo = 0;
    score = 0;
    lastJewelTag = -1;

    background->setVisible(true);
    breakerButton->setVisible(true);
    darkLayer->setVisible(false);
    breakerButton->setToggleOn(false);
    breakerButton->setTouchEnabledButton(true);

    hudLayer->setVisible(false);
    timeLayer->setVisible(false);
    missionStartLabel->setVisible(false);
    scoreLayer->setVisible(false);

    jewelLayer->initialize();
    jewelLayer->setVisible(true);

    patlite->setRating(0);
    life = kLives;
    cautionLayer->setVisible(false);
    animatingCaution = false;

    // The breaker faded this hint to nothing, so making it visible is not enough.
    tapHereLabel->setOpacity(255);
    tapHereLabel->setVisible(true);
    for (engine::Sprite* lamp : roomLights)
        lamp->setVisible(true);

    onInitialize();
}

void MyAbstractStageLayer::pause()
{
    // A second pause must not save the paused mode, or resume() could never leave it.
    if (mode == MODE_PAUSED)
        return;
    savedMode = mode;
    changeMode(MODE_PAUSED);
}

void MyAbstractStageLayer::resume()
{
    // Without this check a stray resume() would bring back a mode saved by some earlier pause.
    if (mode == MODE_PAUSED)
        changeMode(savedMode);
}

// --- the breaker and the lights ---

void MyAbstractStageLayer::onPressedBreaker(AUIBaseButton*)
{
    // Only switching on starts the blackout. The button is then disabled until initialize(), so
    // the sequence cannot be started twice.
    if (!breakerButton->isOn())
        return;
    breakerButton->setTouchEnabledButton(false);
    // Lamps are drawn from this copy and removed from it; roomLights stays whole for initialize()
    // to light them again.
    roomLightsOn = roomLights;

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playEffect(kSoundBreaker);
    audio->playBackgroundMusic(kMusicRoom, true);

    // The three pauses are drawn now, in order, before any lamp goes out.
    const float pause1 = darknessPause();
    const float pause2 = darknessPause();
    const float pause3 = darknessPause();
    const engine::Callback lightOff(this, &MyAbstractStageLayer::onCompleteAnimateLightOff);

    darkLayer->setOpacity(0);
    darkLayer->setVisible(true);
    // Four steps, each putting out one lamp and darkening by about a quarter. The fades take 0.8 s
    // and the pauses 0.3 to 0.9 s, so the last callback comes after 1.1 to 1.7 s.
    darkLayer->runAction(engine::Sequence::create({
        engine::CallFunc::create(lightOff), engine::FadeTo::create(0.2f, 63), engine::DelayTime::create(pause1),
        engine::CallFunc::create(lightOff), engine::FadeTo::create(0.2f, 127), engine::DelayTime::create(pause2),
        engine::CallFunc::create(lightOff), engine::FadeTo::create(0.2f, 191), engine::DelayTime::create(pause3),
        engine::CallFunc::create(lightOff), engine::FadeTo::create(0.2f, 255),
        engine::CallFunc::create(engine::Callback(this, &MyAbstractStageLayer::onCompleteAnimateBreaker)),
    }));

    jewelLayer->allFadeOut(kLightsOffFade);
    tapHereLabel->runAction(engine::FadeOut::create(kHintFadeOut));
}

void MyAbstractStageLayer::onCompleteAnimateLightOff()
{
    // With fewer than four lamps the later steps find none left; this also keeps the modulo below
    // from dividing by zero.
    if (roomLightsOn.empty())
        return;
    // Picks any lamp still lit: a draw of 10 with 4 lamps gives index 2. Erasing it afterwards
    // means no lamp is drawn twice.
    const std::uint32_t index =
        static_cast<std::uint32_t>(engine::genrand_int31()) % static_cast<std::uint32_t>(roomLightsOn.size());
    roomLightsOn[index]->setVisible(false);
    roomLightsOn.erase(roomLightsOn.begin() + index);
}

void MyAbstractStageLayer::onCompleteAnimateBreaker()
{
    background->setVisible(false);
    breakerButton->setVisible(false);
    tapHereLabel->setVisible(false);
    setMode(MODE_MISSION_START);
}

// --- the frame ---

void MyAbstractStageLayer::update(float dt)
{
    switch (mode) {
    case MODE_MISSION_START:
        hudLayer->setVisible(true);
        startMissionStartAnimation();
        // Leaving MODE_MISSION_START at once keeps the next frame from starting the banner again.
        changeMode(MODE_MISSION_STARTING);
        break;
    case MODE_PLAY:
        // Time counts in MODE_PLAY only, so it stands still during a pause but runs on while the
        // caution slides by. Reaching the limit exactly is still play; the attempt ends on the
        // first frame beyond it.
        elapsedTime += dt;
        if (timeLimit < elapsedTime) {
            timeLayer->updateTime(0);
            changeMode(MODE_TIME_OVER);
        } else {
            timeLayer->updateTime(timeLimit - elapsedTime);
        }
        break;
    case MODE_TIME_OVER:
        // Every jewel adds at least 100 points and nothing takes points away, so a score above 0
        // means at least one jewel was taken.
        clearState = score > 0 ? CLEAR_STATE_TIME_OVER : CLEAR_STATE_NONE;
        startTimeOverAnimation();
        jewelLayer->allFadeInAtExist(kRevealAtTimeOver);
        changeMode(MODE_TIME_OVER_SHOWING);
        break;
    case MODE_FINISH:
        // Changed before the scene is told, so the call is made once, and a mode the scene sets by
        // restarting the room is not overwritten.
        changeMode(MODE_FINISHED);
        if (scene)
            scene->onMissionFinished();
        break;
    default:
        break;
    }
}

void MyAbstractStageLayer::onCompleteAnimateMissionStart()
{
    missionStartLabel->setVisible(false);
    timeLayer->setVisible(true);
    setMode(MODE_PLAY);
}

// --- what the jewel layer reports ---

void MyAbstractStageLayer::updateCountOfJewels(int remaining, int total)
{
    jewelCountLabel->setString(std::to_string(remaining) + "/" + std::to_string(total));
}

void MyAbstractStageLayer::onGetJewel(const engine::Point& point, int jewelTag)
{
    // Jewels of the same tag in a row are worth 100, 200, 300 and so on. Tags 2, 2, 2, 5 earn 100
    // + 200 + 300 + 100 = 700.
    if (jewelTag == lastJewelTag) {
        combo += 1;
    } else {
        combo = 1;
        lastJewelTag = jewelTag;
    }
    const int points = combo * 100;
    score += points;
    scoreLayer->setPosition(point);
    scoreLayer->setScore(combo, points);
}

void MyAbstractStageLayer::onMiss(const engine::Point& point)
{
    combo = 0;
    // No tag is remembered after a miss, so even the same colour starts again at 100 points.
    lastJewelTag = -1;
    showMiss(point);
}

void MyAbstractStageLayer::onTrap(int trapTag)
{
    combo = 0;
    lastJewelTag = -1;
    // Once the lives are gone, a further trap neither counts below zero nor starts the final
    // banner again.
    if (life <= 0)
        return;

    life -= 1;
    // Told before the mode changes, so on the last life listeners hear the trap with 0 lives first
    // and MODE_CAUGHT after it.
    GameEvents::shared().onTrap(trapTag, life);
    if (life <= 0) {
        clearState = CLEAR_STATE_NONE;
        changeMode(MODE_CAUGHT);
        startCaughtAnimation();
        jewelLayer->allFadeInAtExist(kRevealAtCaught);
    } else {
        // The mode stays MODE_PLAY during the warning; only this flag marks it, until
        // onCompleteAnimateCaughtInTrap() clears it.
        animatingCaution = true;
        slideCautionLayer();
    }
    // Shows lives lost, not lives left: with three lives, the first trap gives 1 and the last
    // gives 3.
    patlite->setRating(kLives - life);
}

void MyAbstractStageLayer::onMissionComplete()
{
    // Leaving MODE_PLAY first stops the clock, so time cannot run out under the banner.
    changeMode(MODE_MISSION_COMPLETE);
    startMissionCompleteAnimation();
    jewelLayer->allFadeInAtExist(kRevealAtComplete);
    clearState = life == kLives ? CLEAR_STATE_PERFECT : CLEAR_STATE_COMPLETE;
}

// --- ends of the banners ---

void MyAbstractStageLayer::onCompleteAnimateCaughtInTrap()
{
    cautionLayer->setVisible(false);
    cautionLayer->stopAllActions();
    animatingCaution = false;
}

void MyAbstractStageLayer::onCompleteAnimateCaughtInTrapFinal()
{
    caughtInTrapLabel->setVisible(false);
    setMode(MODE_FINISH);
}

void MyAbstractStageLayer::onCompleteAnimateMissionComplete()
{
    // The spin adds up to 1800 degrees, five full turns; without this reset the angle would carry
    // over into the next attempt.
    missionCompleteLabel->setRotation(0);
    missionCompleteLabel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::CallFunc::create(
             engine::Callback(this, &MyAbstractStageLayer::onCompleteAnimateMissionCompleteFinish))}));
}

void MyAbstractStageLayer::onCompleteAnimateMissionCompleteFinish()
{
    missionCompleteLabel->setVisible(false);
    setMode(MODE_FINISH);
}

void MyAbstractStageLayer::onCompleteAnimateTimeOver()
{
    timeOverLabel->setVisible(false);
    // The label needs no reset of its angle here, since its sequence already turned it back to 0.
    setMode(MODE_FINISH);
}

void MyAbstractStageLayer::onCompleteAnimateInvisible(engine::Node* node)
{
    // The node is the one whose action ended, so one callback serves the miss caption and both
    // runner frames.
    if (node)
        node->setVisible(false);
}
