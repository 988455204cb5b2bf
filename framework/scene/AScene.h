#pragma once

#include <atomic>

#include "engine/core/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class Layer;
}

class AppSetting;
class ASceneParameter;
class ISceneRequestListener;

// The base of every screen. A scene keeps its state in one integer mode: setNextMode() asks for a
// change that takes effect at the start of the next frame, so each onUpdate sees one stable mode.
// It computes the valid game area from the screen geometry and the ad banners it uses, turns the back
// and menu keys into onBackPressed / onMenuPressed, and forwards host requests.
//
// Writing a scene: derive, implement onCreate, onHide and onUpdate, and give it the usual pair
//   static MyScene* create() { return engine::createAutoreleased<MyScene>(); }   (and scene())
// with a constructor createAutoreleased can reach (public, or a friend declaration). The scene table
// (ISceneChangeListener) builds it; it changes to another scene with changeScene(index). Keep the
// setup in onCreate: init() runs it once the valid game area is known.
class AScene : public engine::Scene {
public:
    class SystemMenuHandlerLayer;

    ~AScene() override;

    // Engine scene initialisation: computes the valid game area, adds the key handler layer, calls
    // onCreate and schedules the per-frame update. False when onCreate answers false.
    bool init() override;
    // current mode := next mode, onUpdate(current mode, dt), then the engine's own update.
    void update(float dt) override;

    // --- what a scene implements ---
    // previousSceneIndex is the index of the scene being left (-1 when coming from the logo).
    virtual bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) = 0;
    virtual void onHide(int nextSceneIndex) = 0;
    virtual void onUpdate(int mode, float dt) = 0;
    // By default: when the result is 1, move to nextMode.
    virtual void onResponseCode(int eventCode, int waitMode, int nextMode, int result);
    virtual void onResponseDialogCode(int mode, int dialogId, int result);
    // Whether the layout leaves room for the banner (and the banner may be shown at all).
    virtual bool useAdBannerTop();
    virtual bool useAdBannerBottom();
    // Whether the banner is visible while this scene is current.
    virtual bool isDefaultShowAdBannerTop();
    virtual bool isDefaultShowAdBannerBottom();
    virtual void onExitDone(int mode);
    virtual void onExitCancel(int mode);
    virtual void onBackPressed(int mode);
    virtual void onMenuPressed(int mode);

    // --- modes ---
    // Refuses a negative mode (answers false).
    bool setNextMode(int mode);
    int getNextMode() const { return nextMode; }
    int getCurrentMode() const { return currentMode; }
    // True while a mode change waits for the next frame or the scene manager changes scenes; scenes
    // ignore button presses then.
    bool isTransitionMode() const;

    // --- geometry ---
    engine::Size getBackgroundContentSize() const;   // the design screen, 720 × 960
    const engine::Size& getValidGameContentSize() const { return validGameContentSize; }
    const engine::Point& getValidGameContentOrigin() const { return validGameContentOrigin; }
    // Sizes a layer to the valid game area and moves it to its bottom edge.
    void fitContentGeometryWithValidGameContent(engine::Layer* layer) const;

    // --- scene changes and host requests ---
    void changeScene(int sceneIndex);
    void showAdTop();
    void hideAdTop();
    void showAdBottom();
    void hideAdBottom();
    bool sendGAEvent(const char* category, const char* action, const char* label, int value);
    void postScore(const char* leaderboardId, int score);
    void postScore(const char* leaderboardId, float score, int formatValue);
    void showLeaderboard(const char* leaderboardId);
    void requestExit();
    // Sent with this scene's index by the scene manager. Set the next mode to waitMode alongside.
    void requestEvent(int eventCode, int waitMode, int nextMode);
    void showAlertDialog(int dialogId, const char* title, const char* message, const char* firstButton,
                         const char* secondButton);

    // --- answers, from the scene manager under its scene lock ---
    // Passes the answer to onResponseCode only while this scene still waits in waitMode.
    void responseCode(int eventCode, int waitMode, int nextMode, int result);
    void exitProcessed(bool done);

protected:
    AScene();

    ISceneRequestListener* sceneManager;   // the scene manager singleton
    AppSetting* settings;

private:
    void computeValidGameContent();
    // Replaces the key handler layer with a new one for this scene / lets it go. Both live beside the
    // layer (ASceneSystemMenuHandlerLayer.cpp), the one file that knows its whole type.
    void attachSystemMenuHandlerLayer();
    void releaseSystemMenuHandlerLayer();

    engine::Size validGameContentSize;
    engine::Point validGameContentOrigin;
    int currentMode = -2;
    std::atomic<int> nextMode{-2};
    SystemMenuHandlerLayer* systemMenuHandlerLayer = nullptr;   // retained, also a child
};
