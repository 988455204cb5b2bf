#pragma once

#include "game/stage/MyAbstractStageLayer.h"

class MySpeakLayer;

// The stage layer of the tutorial rooms: a speech box over the room before play, with the breaker
// locked until the hero has finished. Once the breaker has been flipped after a speech, later
// attempts on the same room object start without it.
class MyAbstractStageSpeakLayer : public MyAbstractStageLayer {
public:
    static constexpr int kSpeakZ = 10;   // above the jewels and the HUD, below the hint and pause

    ~MyAbstractStageSpeakLayer() override;

    using MyAbstractStageLayer::init;
    bool init(const StageFrame& frame) override;
    void onInitialize() override;
    void onPressedBreaker(AUIBaseButton* button) override;

    virtual void onCompleteAnimateStartSpeak();
    virtual void onCompleteSpeak();

    MySpeakLayer* getSpeakLayer() const { return speakLayer; }
    bool isSpeechFinished() const { return speechFinished; }
    bool isSpeechDone() const { return speechDone; }

protected:
    MyAbstractStageSpeakLayer() = default;

    MySpeakLayer* speakLayer = nullptr;
    bool speechFinished = false;
    bool speechDone = false;
};
