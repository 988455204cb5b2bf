#pragma once

#include <atomic>

#include "engine/core/Geometry.h"
#include "framework/thread/ALock.h"
#include "framework/app/AScale.h"

// The process-wide record of the screen geometry worked out at launch and of the values the host
// hands over before and during the run (ad banner height, frame rate, OS version, flags).
//
// Two threads use it: the host's main thread writes through the native entry points and the game
// thread reads. Geometry and most values live under the settings lock and getters hand back copies;
// the frame rate, the first scene index and the two posting flags are single words kept in atomics.
//
// Setters that validate answer whether they took the value; a refused value leaves the field as it was.
class AppSetting {
public:
    static AppSetting* sharedSetting();
    virtual ~AppSetting();
    AppSetting(const AppSetting&) = delete;
    AppSetting& operator=(const AppSetting&) = delete;

    // Puts every value back to its default, as at process start (tests, and a host that starts over).
    void restoreDefaults();

    // --- heights of the system bars, stored in real pixels, answered in design points ---
    bool setStatusBarHeight(float pixels);   // refuses a value below 0
    float getStatusBarHeight() const;              // design points: pixels × the y screen scale
    float getStatusBarHeightInReal() const;
    bool setAdBannerHeight(float pixels);    // refuses 0 and below
    float getAdBannerHeight() const;               // design points
    float getAdBannerHeightInReal() const;

    // --- screen geometry ---
    bool setGameScreenAspectRate(float widthOverHeight);   // refuses 0 and below
    float getGameScreenAspectRate() const;
    bool setDesignScreenSize(const engine::Size& size);    // refuses a width or height of 0 or below
    engine::Size getDesignScreenSize() const;
    // Always (aspect rate × design height, design height); recomputed by the two setters above.
    engine::Size getGameScreenSize() const;
    void setGameScreenOrigin(const engine::Point& origin);
    engine::Point getGameScreenOrigin() const;
    // The factor that turns real pixels into design points.
    bool setScreenScale(float x, float y);   // refuses either value of 0 or below
    AScale getScreenScale() const;
    void setVisibleOrigin(const engine::Point& origin);
    engine::Point getVisibleOrigin() const;
    void getVisibleOrigin(engine::Point& origin) const;
    void setVisibleSize(const engine::Size& size);
    engine::Size getVisibleSize() const;
    void getVisibleSize(engine::Size& size) const;

    // --- start-up and host values ---
    bool setFirstSceneIndex(int index);   // refuses a value below 0
    int getFirstSceneIndex() const;
    bool setFramesPerSecond(int fps);     // takes 10 to 60
    int getFramesPerSecond() const;
    void setVisibleDebugInformation(bool visible);
    bool isVisibleDebugInformation() const;   // false in this game, whatever was set
    void setEnableGameCenter(bool enable);
    bool isEnableGameCenter() const;          // leaderboard posting allowed
    void setCanPostLine(bool can);
    bool canPostLine() const;                 // false in this game, whatever was set
    bool canPostFacebook() const;             // false in this game
    bool isSkipLogo() const;                  // false: the logo always runs
    void setOsVersion(int version);
    int getVersion() const;
    void setInstalledFacebook(bool installed);
    bool isInstalledFacebook() const;

private:
    AppSetting();
    void recomputeGameScreenSize();   // call with the settings lock held

    mutable ALock settingsLock;
    float statusBarHeight = 0;          // real pixels
    float adBannerHeight = 0;           // real pixels
    float gameScreenAspectRate = 0.5625f;
    engine::Size designScreenSize{720, 960};
    engine::Size gameScreenSize{540, 960};
    engine::Point gameScreenOrigin;
    AScale screenScale;
    engine::Point visibleOrigin;
    engine::Size visibleSize;
    std::atomic<int> firstSceneIndex{-1};
    bool visibleDebugInformation = false;
    std::atomic<bool> enableGameCenter{false};
    std::atomic<bool> canPostLineFlag{false};
    std::atomic<int> framesPerSecond{60};
    int osVersion = 0;
    bool installedFacebook = false;
};
