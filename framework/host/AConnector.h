#pragma once

#include <atomic>
#include <chrono>

#include "framework/thread/AMonitor.h"

class IConnectorAdEventListener;
class IConnectorCustomEventListener;
class IConnectorCustomEventResponseListener;
class IConnectorMessageEventListener;

// The one door between the game and the host platform. Requests (game thread) are checked and handed
// to the listener of their kind; a request without its listener or without a required text is dropped
// (the bool ones answer false). Answers come from the host on any thread; each is queued to the game
// thread and delivered there to the response listener, at the start of the next frame, so a handler
// that changes the scene builds its engine objects on the game thread.
//
// The listeners are not owned: the host bridge sets the three request listeners at start-up, the scene
// manager registers itself as the response listener.
class AConnector {
public:
    static AConnector* sharedConnector();
    virtual ~AConnector();
    AConnector(const AConnector&) = delete;
    AConnector& operator=(const AConnector&) = delete;

    // --- registration ---
    void setAdEventListener(IConnectorAdEventListener* listener);
    void setMessageEventListener(IConnectorMessageEventListener* listener);
    void setCustomEventListener(IConnectorCustomEventListener* listener);
    void setCustomEventResponseListener(IConnectorCustomEventResponseListener* listener);
    IConnectorCustomEventResponseListener* getCustomEventResponseListener() const;

    // --- requests (game thread) ---
    void showAdTop();
    void hideAdTop();
    void showAdBottom();
    void hideAdBottom();
    bool postTweet(const char* message, const char* link, const char* tag);      // message required
    bool postFacebook(const char* message, const char* link, const char* tag);   // refused in this game
    bool postLine(const char* message, const char* link, const char* tag);       // message required
    bool openGooglePlay(const char* storeItemId);
    bool openUrl(const char* address);
    bool sendGAEvent(const char* category, const char* action, const char* label, int value);
    // Score posts go out only once the host has enabled the game center (AppSetting).
    void postScore(const char* leaderboardId, int score);
    void postScore(const char* leaderboardId, float score, int formatValue);   // formatValue above 0
    void showLeaderboard(const char* leaderboardId);
    void requestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode);
    // Title and message required; the button labels may be null.
    void showAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                         const char* firstButton, const char* secondButton);
    void requestExit();
    void gc();
    // Tells the host that the game layer exists, then blocks until the host's main thread calls
    // completeInitializeFromMainThread().
    void initializedOnGameLayer();

    // --- answers (any thread; delivered on the game thread at the start of the next frame) ---
    void responseEvent(int sceneIndex, int eventCode, int waitMode, int nextMode, int result);
    void responseDialogEvent(int sceneIndex, int dialogId, int result);
    void exitProcessed(bool done);
    // Host main thread: sleeps until a game thread waits in initializedOnGameLayer(), then wakes it.
    void completeInitializeFromMainThread();

    bool isWaitingForMainThread() const { return waitingForMainThread; }
    // How many times completeInitializeFromMainThread() has looked at the waiting flag, so far.
    unsigned long getMainThreadLooks() const { return mainThreadLooks; }
    // How long completeInitializeFromMainThread() sleeps between two looks at the waiting flag;
    // 10 s by default (tests shorten it).
    static void setMainThreadPollInterval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds getMainThreadPollInterval();

private:
    AConnector();
    // Runs `deliver` with the response listener on the game thread, if one is set by then.
    template <class Delivery>
    void deliverOnGameThread(Delivery deliver);

    std::atomic<IConnectorAdEventListener*> adEventListener{nullptr};
    std::atomic<IConnectorMessageEventListener*> messageEventListener{nullptr};
    std::atomic<IConnectorCustomEventListener*> customEventListener{nullptr};
    std::atomic<IConnectorCustomEventResponseListener*> customEventResponseListener{nullptr};
    std::atomic<bool> waitingForMainThread{false};
    std::atomic<unsigned long> mainThreadLooks{0};
    bool wokenByMainThread = false;   // guarded by the monitor's lock
    AMonitor monitor;
};
