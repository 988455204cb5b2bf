#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/host/IConnectorAdEventListener.h"
#include "framework/host/IConnectorCustomEventListener.h"
#include "framework/host/IConnectorMessageEventListener.h"
#include "game/result/MySaveFault.h"
#include "platform/shell/trace/JsonWriter.h"

namespace shell {

class AnalyticsLog;
class HostPresenter;
class Leaderboard;
class TraceWriter;

// What the host may use of the system it runs on; a missing function means it cannot do that here
// (no clipboard without a window, no browser in headless runs).
struct HostServices {
    std::function<bool(const std::string& text)> copyToClipboard;
    // A share sheet of the system's own (a browser's); false or missing: the text goes to the clipboard.
    std::function<bool(const std::string& text)> shareSheet;
    std::function<bool(const std::string& link)> openLink;
    // Opens the about page installed with the game (what it is, its licence, its credits).
    std::function<bool()> openAboutPage;
    bool keepAnalytics = false;                 // append analytics events to analytics.log
    std::function<long long()> now = nullptr;   // seconds since 1970; the system clock when null
};

// The stand-in for the Android host, on the desktop and in the page: registered with AConnector in
// place of the JNI listeners, it does what the host application would and never blocks the game.
//
// - Event requests are answered with result 1 in the next frame, through the listener's response()
//   and the connector, the same road a real host's answer takes.
// - Dialogs are shown by the presenter with the given title, message and labels ("OK" and "Cancel"
//   when none are given); the first button answers 1, the second and the back key 2.
// - The exit question is such a dialog: Quit answers exitProcessed(true) and the run ends cleanly,
//   Cancel exitProcessed(false).
// - Leaderboard posts go to the local leaderboard, which Ranking shows in a dialog.
// - Shares go to the system's share sheet where there is one, else to the clipboard with a short
//   notice; a phone-store or placeholder link is left out of the text.
// - Web links are opened in the browser (http and https only). The about page link (the music
//   credit), the phone store (More Games) and placeholder pages open the about page installed with
//   the game.
// - The offer wall (Games) answers with a notice: the desktop has none.
// - Analytics events are appended to the analytics log only when asked for. Ads are not shown.
// - When the result store has no file, a notice says so once; when a result or the leaderboard
//   could not be saved, a notice says why and stays until the player touches the screen.
// Every request that reaches the host, and every answer, is written to the trace.
class StandInHost : public IConnectorAdEventListener,
                    public IConnectorMessageEventListener,
                    public IConnectorCustomEventListener {
public:
    // The event code of the host's offer wall ("Games" on the result screen).
    static constexpr int kOfferWallEvent = 4;

    StandInHost(const std::string& dataDir, HostPresenter* presenter, TraceWriter* trace, HostServices services);
    ~StandInHost() override;
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    // Sets the three listeners of the connector and allows score posts, as the Android host's
    // initialisation does. unregister() takes them back.
    void registerWithConnector();
    void unregister();

    // The run loop calls it before every frame with the frame's number: requests of earlier frames
    // are answered now.
    void beginFrame(unsigned long frame);
    // True once the player confirmed leaving the game.
    bool isExitConfirmed() const { return exitConfirmed; }
    std::size_t pendingRequestCount() const { return pending.size(); }
    // Tells the player, once, that results go to no file in this run (the log says why).
    void noticeResultsNotKept();
    // Tells the player that what was just saved could not be, and why; it stays until touched.
    void noticeSaveFailed(MySaveFault fault);

    // --- IConnectorAdEventListener: no ads are shown ---
    void showAdTop() override;
    void hideAdTop() override;
    void showAdBottom() override;
    void hideAdBottom() override;

    // --- IConnectorMessageEventListener ---
    void onPostTweet(const char* message, const char* link, const char* tag) override;
    void onPostFacebook(const char* message, const char* link, const char* tag) override;
    void onPostLine(const char* message, const char* link, const char* tag) override;
    void openUrl(const char* address) override;
    void sendGAEvent(const char* category, const char* action, const char* label, int value) override;
    void onPostScore(const char* leaderboardId, int score) override;
    void onPostScore(const char* leaderboardId, float score, int formatValue) override;
    void onShowLeaderboard(const char* leaderboardId) override;
    void onOpenGooglePlay(const char* storeItemId) override;

    // --- IConnectorCustomEventListener ---
    void onInitializedOnGameLayer() override;
    void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) override;
    void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) override;
    void onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                           const char* firstButton, const char* secondButton) override;
    void responseDialog(int sceneIndex, int dialogId, int result) override;
    void onRequestExit() override;
    void onGC() override;

private:
    struct Request {
        int sceneIndex, eventCode, waitMode, nextMode;
        unsigned long frame;
    };

    void traceHost(const char* call, const std::vector<JsonValue>& args) const;
    void traceAnswer(const char* call, const std::vector<JsonValue>& args) const;
    void share(const char* message, const char* link, const char* tag);
    void open(const std::string& link);
    void openAbout();
    void answerExit(bool done);
    long long now() const;
    bool japanese() const;

    HostPresenter* presenter;
    TraceWriter* trace;
    HostServices services;
    std::unique_ptr<Leaderboard> leaderboard;
    std::unique_ptr<AnalyticsLog> analytics;
    std::vector<Request> pending;
    unsigned long frame = 0;
    bool exitConfirmed = false;
    bool resultsNoticeShown = false;
    bool registered = false;
    std::thread mainThreadStandIn;   // completes the game layer handshake, when the game asks for it
};

} // namespace shell
