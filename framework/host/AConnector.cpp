/*
 * Passes game requests out to host listeners, carries host answers back to the game thread, and
 * holds the start-up handshake between the two sides. Requests run straight through on the
 * caller's thread: load the listener, check the arguments, call it. Answers are wrapped as
 * closures and queued through the director, so the response listener runs later than the host's
 * call. The handshake pairs initializedOnGameLayer(), which blocks, with
 * completeInitializeFromMainThread(), which polls an atomic flag before it takes the monitor's
 * lock, so the two must run on different threads.
 */
#include "framework/host/AConnector.h"

#include <thread>

#include "engine/director/Director.h"
#include "framework/thread/ASynchronized.h"
#include "framework/app/AppSetting.h"
#include "framework/host/IConnectorAdEventListener.h"
#include "framework/host/IConnectorCustomEventListener.h"
#include "framework/host/IConnectorCustomEventResponseListener.h"
#include "framework/host/IConnectorMessageEventListener.h"

namespace {

// Kept as a plain millisecond count in an atomic, so the interval can be changed from one thread
// while another is polling.
std::atomic<std::chrono::milliseconds::rep> mainThreadPollMilliseconds{10000};

} // namespace

AConnector* AConnector::sharedConnector()
{
    // Built on the first call, thread-safely, and kept until the process ends, which is why queued
    // answers may capture `this`.
    static AConnector connector;
    return &connector;
}

AConnector::AConnector() = default;

AConnector::~AConnector() = default;

void AConnector::setAdEventListener(IConnectorAdEventListener* listener)
{
    adEventListener = listener;
}

void AConnector::setMessageEventListener(IConnectorMessageEventListener* listener)
{
    messageEventListener = listener;
}

void AConnector::setCustomEventListener(IConnectorCustomEventListener* listener)
{
    customEventListener = listener;
}

void AConnector::setCustomEventResponseListener(IConnectorCustomEventResponseListener* listener)
{
    customEventResponseListener = listener;
}

IConnectorCustomEventResponseListener* AConnector::getCustomEventResponseListener() const
{
    return customEventResponseListener;
}

// --- requests ---

void AConnector::showAdTop()
{
    // The atomic pointer is read once into a local, so the null test and the call use the same
    // listener even if another thread replaces it in between. The other requests do likewise.
    if (IConnectorAdEventListener* listener = adEventListener)
        listener->showAdTop();
}

void AConnector::hideAdTop()
{
    if (IConnectorAdEventListener* listener = adEventListener)
        listener->hideAdTop();
}

void AConnector::showAdBottom()
{
    if (IConnectorAdEventListener* listener = adEventListener)
        listener->showAdBottom();
}

void AConnector::hideAdBottom()
{
    if (IConnectorAdEventListener* listener = adEventListener)
        listener->hideAdBottom();
}

bool AConnector::postTweet(const char* message, const char* link, const char* tag)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    // Only the message is checked; a null link or tag reaches the listener as it is.
    if (!listener || !message)
        return false;
    listener->onPostTweet(message, link, tag);
    return true;
}

bool AConnector::postFacebook(const char* message, const char* link, const char* tag)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    if (!listener || !AppSetting::sharedSetting()->canPostFacebook() || !message)
        return false;
    listener->onPostFacebook(message, link, tag);
    return true;
}

bool AConnector::postLine(const char* message, const char* link, const char* tag)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    if (!listener || !message)
        return false;
    listener->onPostLine(message, link, tag);
    return true;
}

bool AConnector::openGooglePlay(const char* storeItemId)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    if (!listener || !storeItemId)
        return false;
    listener->onOpenGooglePlay(storeItemId);
    return true;
}

bool AConnector::openUrl(const char* address)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    if (!listener || !address)
        return false;
    listener->openUrl(address);
    return true;
}

bool AConnector::sendGAEvent(const char* category, const char* action, const char* label, int value)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    if (!listener || !category || !action || !label)
        return false;
    listener->sendGAEvent(category, action, label, value);
    return true;
}

void AConnector::postScore(const char* leaderboardId, int score)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    if (!listener || !AppSetting::sharedSetting()->isEnableGameCenter() || !leaderboardId)
        return;
    listener->onPostScore(leaderboardId, score);
}

void AConnector::postScore(const char* leaderboardId, float score, int formatValue)
{
    IConnectorMessageEventListener* listener = messageEventListener;
    // The score itself is not checked: -1.5 with formatValue 2 goes out, while any score with
    // formatValue 0 is dropped.
    if (!listener || !AppSetting::sharedSetting()->isEnableGameCenter() || !leaderboardId || formatValue <= 0)
        return;
    listener->onPostScore(leaderboardId, score, formatValue);
}

void AConnector::showLeaderboard(const char* leaderboardId)
{
    // The id is not tested here, so the listener can receive null.
    if (IConnectorMessageEventListener* listener = messageEventListener)
        listener->onShowLeaderboard(leaderboardId);
}

void AConnector::requestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode)
{
    if (IConnectorCustomEventListener* listener = customEventListener)
        listener->onRequestEvent(sceneIndex, eventCode, waitMode, nextMode);
}

void AConnector::showAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                                 const char* firstButton, const char* secondButton)
{
    IConnectorCustomEventListener* listener = customEventListener;
    if (!listener || !title || !message)
        return;
    listener->onShowAlertDialog(sceneIndex, dialogId, title, message, firstButton, secondButton);
}

void AConnector::requestExit()
{
    if (IConnectorCustomEventListener* listener = customEventListener)
        listener->onRequestExit();
}

void AConnector::gc()
{
    if (IConnectorCustomEventListener* listener = customEventListener)
        listener->onGC();
}

void AConnector::initializedOnGameLayer()
{
    IConnectorCustomEventListener* listener = customEventListener;
    // With no listener nobody has been told to wake this thread, so it returns instead of
    // blocking.
    if (!listener)
        return;
    // Called before the lock is taken and the flag raised. The listener must return without
    // calling completeInitializeFromMainThread() itself on this thread: that would poll for a flag
    // raised only after the return.
    listener->onInitializedOnGameLayer();

    // The flag is set and the wait entered while holding the monitor's lock, so the host's wake-up
    // cannot fall between the two. The woken flag keeps a spurious wake-up from ending the wait early.
    ASynchronized guard(monitor.getLock());
    // Cleared before each wait; a true left from an earlier handshake would end this one at once.
    wokenByMainThread = false;
    waitingForMainThread = true;
    while (!wokenByMainThread)
        monitor.wait();
    waitingForMainThread = false;
}

// --- answers ---

template <class Delivery>
void AConnector::deliverOnGameThread(Delivery deliver)
{
    // An answer that arrives while no listener is set is dropped, not kept for a later one.
    if (!customEventResponseListener.load())
        return;
    // The listener is looked up again on the game thread: it is the one in force at delivery.
    engine::Director::getInstance()->runOnGameThread([this, deliver]() {
        // The listener may have been cleared since queueing; the answer is then dropped silently.
        if (IConnectorCustomEventResponseListener* listener = customEventResponseListener)
            deliver(listener);
    });
}

void AConnector::responseEvent(int sceneIndex, int eventCode, int waitMode, int nextMode, int result)
{
    // Captures by value, because the closure runs after this call has returned.
    deliverOnGameThread([=](IConnectorCustomEventResponseListener* listener) {
        listener->onReceiveResponse(sceneIndex, eventCode, waitMode, nextMode, result);
    });
}

void AConnector::responseDialogEvent(int sceneIndex, int dialogId, int result)
{
    deliverOnGameThread([=](IConnectorCustomEventResponseListener* listener) {
        listener->onReceiveDialogResponse(sceneIndex, dialogId, result);
    });
}

void AConnector::exitProcessed(bool done)
{
    deliverOnGameThread([=](IConnectorCustomEventResponseListener* listener) {
        if (done)
            listener->onExitDone();
        else
            listener->onExitCancel();
    });
}

void AConnector::completeInitializeFromMainThread()
{
    for (;;) {
        // Counted before the test, so the successful look is included: two misses and then a hit
        // add 3.
        ++mainThreadLooks;
        if (waitingForMainThread)
            break;
        // A flag raised during the sleep is noticed only at the next look. With 10 s, a look at 0
        // s and the flag raised at 1 s, the game thread stays blocked until about 10 s.
        std::this_thread::sleep_for(getMainThreadPollInterval());
    }

    // The lock becomes free only once the game thread is inside wait(), so the notification cannot
    // come too early.
    ASynchronized guard(monitor.getLock());
    wokenByMainThread = true;
    monitor.notifyAll();
}

void AConnector::setMainThreadPollInterval(std::chrono::milliseconds interval)
{
    // Takes effect from the next sleep; one already running keeps its old length.
    mainThreadPollMilliseconds = interval.count();
}

std::chrono::milliseconds AConnector::getMainThreadPollInterval()
{
    return std::chrono::milliseconds(mainThreadPollMilliseconds.load());
}
