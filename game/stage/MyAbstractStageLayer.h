#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "game/stage/ClearState.h"
#include "game/stage/IJewelLayerListener.h"
#include "game/stage/StageFrame.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class MenuItem;
class Sprite;
}

class AUIBaseButton;
class AUIRatingHorizontalBar;
class AUIToggleButton;
class MyCautionLayer;
class MyJewelLayer;
class MyScoreLayer;
class IStageLayerListener;
class MyTimeLayer;

// One attempt at one room: the screen of the room, the rules of play and the state machine that runs
// an attempt from the lit room through the breaker and the lights going out to mission complete,
// capture or time over, and reports the end to the play scene. Every room derives from it and only
// adds content in its own init.
class MyAbstractStageLayer : public engine::Layer, public IJewelLayerListener {
public:
    enum Mode {
        MODE_READY = 0,              // lights on, waiting for the breaker
        MODE_MISSION_START = 1,      // lights are off; the next frame starts the mission-start banner
        MODE_MISSION_STARTING = 2,
        MODE_PLAY = 3,               // the clock runs and touches count
        MODE_CAUGHT = 4,
        MODE_TIME_OVER = 5,          // the next frame starts the time-over banner
        MODE_TIME_OVER_SHOWING = 6,
        MODE_MISSION_COMPLETE = 7,
        MODE_FINISH = 8,             // the next frame reports the end to the play scene
        MODE_FINISHED = 9,
        MODE_PAUSED = 10,
    };

    static constexpr int kLives = 3;
    static constexpr float kTimeLimit = 60.0f;

    static MyAbstractStageLayer* create(const StageFrame& frame);
    ~MyAbstractStageLayer() override;

    using engine::Layer::init;
    // Builds the screen. Rooms override it: call this first, then add jewels and traps.
    virtual bool init(const StageFrame& frame);

    // Prepares an attempt: the first start and every retry.
    void initialize();
    virtual void onInitialize() {}

    // --- for the play scene ---
    ClearState getClearState() const { return clearState; }
    int getScore() const { return score; }
    int getLife() const override { return life; }
    float getRemainTime() const { return timeLimit - elapsedTime; }
    virtual void pause();
    virtual void resume();

    // --- for the jewel layer ---
    bool isPlayMode() const override { return mode == MODE_PLAY; }
    bool isAnimateCautionLayer() const override { return animatingCaution; }
    void updateCountOfJewels(int remaining, int total) override;
    void onGetJewel(const engine::Point& point, int jewelTag) override;
    void onMiss(const engine::Point& point) override;
    void onTrap(int trapTag) override;
    void onMissionComplete() override;

    // --- the breaker, lights and banners ---
    virtual void onPressedBreaker(AUIBaseButton* button);
    virtual void onCompleteAnimateBreaker();
    virtual void onCompleteAnimateMissionStart();
    virtual void onCompleteAnimateMissionComplete();
    virtual void onCompleteAnimateMissionCompleteFinish();
    virtual void onCompleteAnimateTimeOver();
    virtual void onCompleteAnimateCaughtInTrap();
    virtual void onCompleteAnimateCaughtInTrapFinal();
    virtual void onCompleteAnimateInvisible(engine::Node* node);
    virtual void onCompleteAnimateLightOff();

    void update(float dt) override;

    // --- inspection ---
    int getMode() const { return mode; }
    float getElapsedTime() const { return elapsedTime; }
    int getCombo() const { return combo; }
    MyJewelLayer* getJewelLayer() const { return jewelLayer; }
    AUIToggleButton* getBreakerButton() const { return breakerButton; }
    AUIRatingHorizontalBar* getPatlite() const { return patlite; }
    MyTimeLayer* getTimeLayer() const { return timeLayer; }
    MyScoreLayer* getScoreLayer() const { return scoreLayer; }
    MyCautionLayer* getCautionLayer() const { return cautionLayer; }
    engine::LayerColor* getDarkLayer() const { return darkLayer; }
    engine::Layer* getHudLayer() const { return hudLayer; }
    engine::LabelAtlas* getJewelCountLabel() const { return jewelCountLabel; }
    engine::LabelAtlas* getRoomNumberLabel() const { return roomNumberLabel; }
    engine::Sprite* getBackground() const { return background; }
    engine::Sprite* getTapHereLabel() const { return tapHereLabel; }
    engine::Sprite* getMissLabel() const { return missLabel; }
    engine::Sprite* getMissionStartLabel() const { return missionStartLabel; }
    engine::Sprite* getMissionCompleteLabel() const { return missionCompleteLabel; }
    engine::Sprite* getCaughtInTrapLabel() const { return caughtInTrapLabel; }
    engine::Sprite* getTimeOverLabel() const { return timeOverLabel; }
    engine::Sprite* getCellBackground() const { return cellBackground; }
    engine::Sprite* getRunnerFrame(int index) const { return index == 1 ? runnerFrame1 : runnerFrame2; }
    engine::MenuItem* getPauseItem() const { return pauseItem; }
    const std::vector<engine::Sprite*>& getRoomLights() const { return roomLights; }
    const engine::Point& getMissionStartPosition() const { return missionStartPosition; }

protected:
    MyAbstractStageLayer() = default;

    // The static create of a room class: construct, run the (virtual) init, hand back autoreleased;
    // null when init fails.
    template <class T>
    static T* createStage(const StageFrame& frame)
    {
        T* stage = new T();
        if (!stage->init(frame)) {
            // The breaker already holds its handler's target, this layer: the clean-up makes it let
            // go, so the last reference is ours.
            stage->cleanup();
            stage->release();
            return nullptr;
        }
        stage->autorelease();
        return stage;
    }

    // Retains a node the layer keeps in a field; the destructor releases every one. Null stays null.
    template <class T>
    T* keep(T* node)
    {
        if (node) {
            node->retain();
            keptNodes.push_back(node);
        }
        return node;
    }

    // Changes the mode; while paused the change goes to the mode that resume() brings back, so an
    // animation that ends during a pause still moves the attempt on.
    void setMode(int next);
    // Enters the mode now and tells the game's events when it is another one.
    void changeMode(int next);

    // --- the screen (built by init) ---
    bool buildScreen(const engine::Point& visibleOrigin, const engine::Size& visibleSize);
    bool buildHud();
    // --- the banners and captions ---
    void startMissionStartAnimation();
    void showMiss(const engine::Point& point);
    void slideCautionLayer();
    void startCaughtAnimation();
    void startTimeOverAnimation();
    void startMissionCompleteAnimation();

    IStageLayerListener* scene = nullptr;
    int mode = MODE_READY;
    int savedMode = MODE_READY;
    engine::Point contentOrigin;
    engine::Size contentSize;
    engine::Size windowSize;
    engine::Sprite* background = nullptr;
    AUIToggleButton* breakerButton = nullptr;
    engine::LayerColor* darkLayer = nullptr;
    MyJewelLayer* jewelLayer = nullptr;
    engine::Layer* hudLayer = nullptr;
    float elapsedTime = 0;
    float timeLimit = kTimeLimit;
    MyTimeLayer* timeLayer = nullptr;
    engine::Sprite* missionStartLabel = nullptr;
    engine::Point missionStartPosition;
    MyScoreLayer* scoreLayer = nullptr;
    int lastJewelTag = -1;
    int combo = 0;
    int score = 0;
    engine::Sprite* missionCompleteLabel = nullptr;
    engine::Sprite* caughtInTrapLabel = nullptr;
    engine::Sprite* timeOverLabel = nullptr;
    engine::Sprite* missLabel = nullptr;
    engine::Sprite* cellBackground = nullptr;
    AUIRatingHorizontalBar* patlite = nullptr;
    int life = kLives;
    MyCautionLayer* cautionLayer = nullptr;
    bool animatingCaution = false;
    ClearState clearState = CLEAR_STATE_NONE;
    std::vector<engine::Sprite*> roomLights;
    std::vector<engine::Sprite*> roomLightsOn;
    engine::Sprite* tapHereLabel = nullptr;
    engine::LabelAtlas* jewelCountLabel = nullptr;
    engine::Sprite* runnerFrame1 = nullptr;
    engine::Sprite* runnerFrame2 = nullptr;

private:
    std::vector<engine::Node*> keptNodes;
    engine::LabelAtlas* roomNumberLabel = nullptr;
    engine::MenuItem* pauseItem = nullptr;
};
