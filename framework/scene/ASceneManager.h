#pragma once

#include <functional>
#include <memory>

#include "framework/thread/ALock.h"
#include "framework/scene/ASceneParameter.h"
#include "framework/host/IConnectorCustomEventResponseListener.h"
#include "framework/scene/ISceneRequestListener.h"

namespace engine {
class Scene;
}

class AConnector;
class AScene;
class ISceneChangeListener;

// Keeps the current scene and its index, changes scenes through the game's scene table, swaps the ad
// banners between scenes, carries the scene parameter to the next scene, stamps host requests with the
// current index and hands host answers only to the scene that asked.
//
// Locks (all recursive): the listener lock guards the scene table; the scene lock guards the current
// scene, its index and the parameter, and serialises answers against scene changes; the transition
// lock guards the transitioning flag. The scene lock may be held while another lock is taken, never
// the reverse. No accessor hands out a reference into guarded state: the parameter comes out as a copy
// and is edited through a callback run under the scene lock.
class ASceneManager : public IConnectorCustomEventResponseListener, public ISceneRequestListener {
public:
    // Sets the transitioning flag for the lifetime of a scope.
    class AutoTransitionSceneFlag {
    public:
        explicit AutoTransitionSceneFlag(ASceneManager* manager);
        virtual ~AutoTransitionSceneFlag();
        AutoTransitionSceneFlag(const AutoTransitionSceneFlag&) = delete;
        AutoTransitionSceneFlag& operator=(const AutoTransitionSceneFlag&) = delete;

    private:
        ASceneManager* manager;
    };

    // Creating the manager registers it with the connector as the receiver of host answers.
    static ASceneManager* sharedManager();
    ~ASceneManager() override;
    ASceneManager(const ASceneManager&) = delete;
    ASceneManager& operator=(const ASceneManager&) = delete;

    // Takes ownership of `listener`; deletes the table it held before (null just deletes it).
    void setSceneChangeListener(ISceneChangeListener* listener);
    // Deletes the table only if it is `listener` (the application hands its table back when it ends).
    void releaseSceneChangeListener(ISceneChangeListener* listener);
    // Forgets the current scene, its index, the parameter and the scene table: a fresh start.
    void reset();

    int getCurrentIndex() const override;
    // A copy of the parameter that travels to the next scene.
    const ASceneParameter getSceneParameter() const override;
    // Runs `edit` on the travelling parameter under the scene lock.
    void editSceneParameter(const std::function<void(ASceneParameter&)>& edit) override;
    bool isTransitioning() const override;
    void setTransition(bool transitioning);

    // Builds the scene `sceneIndex` through the scene table and shows it. Nothing beyond the current
    // scene's onHide happens when there is no table or the table answers null.
    void changeScene(int sceneIndex) override;
    // Runs the logo as the first scene (index -1).
    void runSceneLogo();
    // Replaces the director's running scene, or runs `scene` as the first one when there is none.
    static void replaceScene(engine::Scene* scene);

    bool useCurrentSceneAdBannerTop() const;
    bool useCurrentSceneAdBannerBottom() const;

    // Requests to the host with the current scene index in front.
    void requesetEvent(int eventCode, int waitMode, int nextMode) override;
    void showAlertDialog(int dialogId, const char* title, const char* message, const char* firstButton,
                         const char* secondButton) override;

    // Host answers, each under the scene lock (the connector delivers them on the game thread).
    void onReceiveResponse(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) override;
    void onReceiveDialogResponse(int sceneIndex, int dialogId, int result) override;
    void onExitDone() override;
    void onExitCancel() override;

private:
    ASceneManager();
    void swapAdBanners(AScene* oldScene, AScene* newScene);

    std::unique_ptr<ISceneChangeListener> sceneChangeListener;   // guarded by the listener lock
    mutable ALock listenerLock;
    int currentIndex = -1;              // guarded by the scene lock
    AScene* currentScene = nullptr;     // retained; guarded by the scene lock
    ASceneParameter sceneParameter;     // guarded by the scene lock
    AConnector* connector;
    bool transitioning = false;         // guarded by the transition lock
    mutable ALock sceneLock;
    mutable ALock transitionLock;
};
