#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/app/Application.h"
#include "framework/scene/AScene.h"
#include "game/stage/IStageLayerListener.h"

namespace engine {
class LabelAtlas;
class LayerColor;
class Menu;
class MenuItem;
class Ref;
class Sprite;
}

class AConnector;
class AUIRatingHorizontalBar;
class MyAbstractStageLayer;

// Scene 3, the play scene: holds one room at a time, starts its attempts, lets the room run them and
// takes over when the room reports the end. It then shows the result screen (outcome banner, stars,
// score, time and life bonus, total and best), stores an improved result, posts the total of all
// rooms to the leaderboard, fades the music out, and offers Retry, Next, the menus and sharing. The
// pause button and the back key during play ask before leaving the room.
//
// The room number comes from the room select in the scene parameter. Retry and Next stay in the
// scene: Retry starts the same room object again, Next builds the next room.
class SceneMain : public AScene, public IStageLayerListener {
public:
    enum Mode {
        MODE_START = 0,              // sends the start request
        MODE_WAIT_START = 1,         // the host's answer to event 0
        MODE_ATTEMPT = 4,            // starts an attempt
        MODE_WAIT_ATTEMPT = 5,       // the host's answer to event 2
        MODE_PLAYING = 6,            // the room runs on its own until it reports the end
        MODE_RESULT = 7,             // the attempt is over: the next frame shows the result
        MODE_FADE_WAIT = 8,          // the music fades; the host's answer to event 1
        MODE_FADE_ANSWERED = 9,      // the music fades; answered
        MODE_RESULT_READY = 10,      // the next frame shows the buttons
        MODE_RESULT_WAIT = 11,       // the result screen waits for a button
        MODE_LEAVE_DIALOG = 12,      // the leave-room question is open
    };
    enum EventCode {
        EVENT_START = 0,
        EVENT_RESULT = 1,
        EVENT_ATTEMPT = 2,
        EVENT_LEAVE = 3,
        EVENT_GAME_FEAT = 4,
    };
    static constexpr int kSceneIndex = 3;
    static constexpr int kParameterStageNo = 0;
    static constexpr int kDialogLeaveRoom = 6;
    static constexpr float kMusicFadeSeconds = 1.0f;

    static SceneMain* create();
    static SceneMain* scene() { return create(); }
    ~SceneMain() override;

    bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) override;
    void onHide(int nextSceneIndex) override;
    void onUpdate(int mode, float dt) override;
    // Moves on only for result 1 to one of the three requests the scene waits for.
    void onResponseCode(int eventCode, int waitMode, int requestedMode, int result) override;
    void onResponseDialogCode(int mode, int dialogId, int result) override;
    bool useAdBannerTop() override { return true; }
    bool useAdBannerBottom() override { return false; }
    bool isDefaultShowAdBannerTop() override { return true; }
    bool isDefaultShowAdBannerBottom() override { return false; }
    void onBackPressed(int mode) override;

    // --- for the room ---
    int getStageNo() const override { return stageNo; }
    // True for the first attempt after entering from the room select; Retry and Next clear it.
    bool isFirstStage() const override { return firstStage; }
    // Called by the room once, when an attempt is over.
    void onMissionFinished() override;
    // The room's pause button.
    void onMenuPause(engine::Ref* sender);
    engine::Callback getMenuPauseCallback() override { return engine::Callback(this, &SceneMain::onMenuPause); }

    // --- the result screen's buttons ---
    void onMenuRetry(engine::Ref* sender);
    void onMenuNext(engine::Ref* sender);
    void onMenuTitle(engine::Ref* sender);
    void onMenuSelect(engine::Ref* sender);
    void onMenuTwitter(engine::Ref* sender);
    void onMenuFacebook(engine::Ref* sender);
    void onMenuLine(engine::Ref* sender);
    void onMenuGameFeat(engine::Ref* sender);

    // Builds the catalogue's room n in place of the current one. False, with the current room kept,
    // when the room cannot be built.
    bool constructStage(int n);
    // Pauses the room and asks whether to go back to the title.
    void confirmBackToTitle();
    // The text of a shared result, in the device's language.
    std::string createPostMessage() const;

    // Makes `room` the current room (retained, added at z 1), replacing and releasing the previous one.
    void setRoomLayer(MyAbstractStageLayer* room);
    MyAbstractStageLayer* getRoomLayer() const { return roomLayer; }

    // --- inspection ---
    float getFadeTime() const { return fadeTime; }
    float getSavedMusicVolume() const { return savedMusicVolume; }
    engine::LayerColor* getResultLayer() const { return resultLayer; }
    engine::Menu* getNavigationMenu() const { return navigationMenu; }
    engine::Menu* getShareMenu() const { return shareMenu; }
    engine::MenuItem* getRetryItem() const { return retryItem; }
    engine::MenuItem* getNextItem() const { return nextItem; }
    engine::MenuItem* getTitleItem() const { return titleItem; }
    engine::MenuItem* getSelectItem() const { return selectItem; }
    engine::MenuItem* getTwitterItem() const { return twitterItem; }
    engine::MenuItem* getGameFeatItem() const { return gameFeatItem; }
    engine::Sprite* getGoodBackground() const { return goodBackground; }
    engine::Sprite* getBadBackground() const { return badBackground; }
    engine::Sprite* getIncompleteBanner() const { return incompleteBanner; }
    engine::Sprite* getPerfectBanner() const { return perfectBanner; }
    engine::Sprite* getClearBanner() const { return clearBanner; }
    engine::Sprite* getTimeOverBanner() const { return timeOverBanner; }
    AUIRatingHorizontalBar* getStarBar() const { return starBar; }
    engine::LabelAtlas* getScoreNumber() const { return scoreNumber; }
    engine::LabelAtlas* getTimeBonusNumber() const { return timeBonusNumber; }
    engine::LabelAtlas* getLifeBonusNumber() const { return lifeBonusNumber; }
    engine::LabelAtlas* getTotalNumber() const { return totalNumber; }
    engine::LabelAtlas* getBestNumber() const { return bestNumber; }
    engine::LayerColor* getHeaderBand() const { return headerBand; }

protected:
    SceneMain() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    // --- the result screen (SceneMainResult.cpp) ---
    bool buildResultLayer();
    bool buildBanners(float top, float cx);
    bool buildFigures(float top);
    bool buildShareMenu(float top);
    bool buildNavigationMenu();
    bool buildHeaderBand();
    void hideResult();
    void showResult();
    void showOutcome(int clearState);
    void openButtons();

    void startAttempt();
    void fadeMusic(float dt);
    bool isCurrent() const;
    bool ignoresButtons() const;
    void share(const char* network, bool (AConnector::*post)(const char*, const char*, const char*));

    float fadeTime = 0;
    float savedMusicVolume = 0;
    int modeBeforeDialog = MODE_ATTEMPT;
    engine::LanguageType language = engine::Application::getCurrentLanguage();
    engine::Point gameOrigin;
    engine::Size gameSize;
    engine::Point visibleOrigin;
    engine::Size visibleSize;
    engine::LayerColor* resultLayer = nullptr;
    engine::Menu* navigationMenu = nullptr;
    engine::MenuItem* nextItem = nullptr;
    engine::Menu* shareMenu = nullptr;
    int stageNo = 0;
    MyAbstractStageLayer* roomLayer = nullptr;
    engine::Sprite* goodBackground = nullptr;
    engine::Sprite* badBackground = nullptr;
    engine::Sprite* incompleteBanner = nullptr;
    engine::Sprite* perfectBanner = nullptr;
    engine::Sprite* clearBanner = nullptr;
    engine::Sprite* timeOverBanner = nullptr;
    AUIRatingHorizontalBar* starBar = nullptr;
    engine::LabelAtlas* scoreNumber = nullptr;
    engine::LabelAtlas* timeBonusNumber = nullptr;
    engine::LabelAtlas* lifeBonusNumber = nullptr;
    engine::LabelAtlas* totalNumber = nullptr;
    engine::LabelAtlas* bestNumber = nullptr;
    bool firstStage = true;

    // Kept for the tests and for the layout of Next above Retry (plain pointers: the menus hold them).
    engine::MenuItem* retryItem = nullptr;
    engine::MenuItem* titleItem = nullptr;
    engine::MenuItem* selectItem = nullptr;
    engine::MenuItem* twitterItem = nullptr;
    engine::MenuItem* gameFeatItem = nullptr;
    engine::LayerColor* headerBand = nullptr;
};
