/*
 * Puts a speech box in front of an attempt and keeps the breaker locked until the speech ends.
 * onInitialize grows the box in, an action callback then starts the speech, and its end unlocks
 * the breaker. speechFinished gates the breaker within one attempt, while speechDone, set by an
 * accepted press, makes later onInitialize calls skip the speech.
 */
#include "game/stage/MyAbstractStageSpeakLayer.h"

#include "engine/actions/Sequence.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/scene/Sprite.h"
#include "framework/ui/AUIToggleButton.h"
#include "game/stage/IStageLayerListener.h"
#include "game/stage/MySpeakLayer.h"

namespace {

// The box grows in more slowly on the first attempt after the room select.
constexpr float kGrowFirst = 1.0f;
constexpr float kGrowAgain = 0.5f;
constexpr float kShrink = 0.5f;

} // namespace

MyAbstractStageSpeakLayer::~MyAbstractStageSpeakLayer()
{
    engine::releaseAndClear(speakLayer);
}

bool MyAbstractStageSpeakLayer::init(const StageFrame& frame)
{
    if (!MyAbstractStageLayer::init(frame))
        return false;

    speakLayer = MySpeakLayer::create(this, &MyAbstractStageSpeakLayer::onCompleteSpeak);
    if (!speakLayer)
        return false;
    speakLayer->retain();
    const engine::Size box = speakLayer->getContentSize();
    // Centres the box: with content 480 wide and a box 300 wide, it lies 240 - 150 = 90 right of
    // the content origin.
    speakLayer->setPosition(contentOrigin.x + contentSize.width / 2 - box.width / 2,
                            contentOrigin.y + contentSize.height / 2 - box.height / 2);
    addChild(speakLayer, kSpeakZ);

    breakerButton->setTouchEnabledButton(false);
    tapHereLabel->setVisible(false);
    return true;
}

void MyAbstractStageSpeakLayer::onInitialize()
{
    if (speechDone) {
        // No speech will end in this attempt, so the flag onPressedBreaker tests has to be set
        // here.
        speechFinished = true;
        breakerButton->setTouchEnabledButton(true);
        speakLayer->setTouchEnabledLayer(false);
        speakLayer->setVisible(false);
        tapHereLabel->setVisible(true);
        return;
    }

    speechFinished = false;
    breakerButton->setTouchEnabledButton(false);
    speakLayer->initialize();
    speakLayer->setVisible(true);
    speakLayer->setTouchEnabledLayer(false);
    // ScaleTo starts from the current scale, so the box must be at zero before the action runs.
    speakLayer->setScale(0);
    const bool firstStage = scene && scene->isFirstStage();
    speakLayer->runAction(engine::Sequence::create({
        engine::EaseIn::create(engine::ScaleTo::create(firstStage ? kGrowFirst : kGrowAgain, 1.0f), 2),
        engine::CallFunc::create(engine::Callback(this, &MyAbstractStageSpeakLayer::onCompleteAnimateStartSpeak)),
    }));
    tapHereLabel->setVisible(false);
}

void MyAbstractStageSpeakLayer::onCompleteAnimateStartSpeak()
{
    speakLayer->setTouchEnabledLayer(true);
    speakLayer->start();
}

void MyAbstractStageSpeakLayer::onCompleteSpeak()
{
    speakLayer->runAction(engine::EaseIn::create(engine::ScaleTo::create(kShrink, 0), 2));
    breakerButton->setTouchEnabledButton(true);
    tapHereLabel->setVisible(true);
    speechFinished = true;
}

void MyAbstractStageSpeakLayer::onPressedBreaker(AUIBaseButton* button)
{
    if (!speechFinished)
        return;
    // Recorded at the press, not when the speech ends: an attempt left before the breaker plays
    // the speech again.
    speechDone = true;
    MyAbstractStageLayer::onPressedBreaker(button);
}
