#pragma once

// The one fake of the host the tests share: registered with AConnector as all three request
// listeners, it records every request with its arguments and answers the ones that expect an answer
// as the test decides, the way a real host's answers go back (AConnector::responseEvent /
// responseDialogEvent / exitProcessed, delivered on the game thread at the start of the next frame).
// GameHarness runs it around the whole game; the framework's tests use it alone.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/host/IConnectorAdEventListener.h"
#include "framework/host/IConnectorCustomEventListener.h"
#include "framework/host/IConnectorMessageEventListener.h"

namespace testsupport {

// One request the game made of the host.
struct HostRequest {
    // The listener operation: "showAdTop", "onPostTweet", "openUrl", "sendGAEvent", "onPostScore",
    // "onShowLeaderboard", "onOpenGooglePlay", "onRequestEvent", "onShowAlertDialog", "onRequestExit",
    // "onGC", "onInitializedOnGameLayer", ...
    std::string operation;
    std::vector<int> numbers;          // the int arguments, in order
    std::vector<std::string> texts;    // the string arguments, in order; a null one is kNull
    std::vector<bool> nullTexts;       // per text: whether it was null
    float value = 0;                   // the float argument of the float score post
    unsigned long frame = 0;           // the director's frame count when the request was made

    static const char* const kNull;    // "<null>"

    // "onRequestEvent 3 0 1 4", "onPostTweet In Jail. ... <null>": operation, numbers, texts.
    std::string line() const;
    int number(std::size_t index) const { return index < numbers.size() ? numbers[index] : -9999; }
    const std::string& text(std::size_t index) const;
};

// When and how the host answers one kind of request.
struct HostAnswer {
    bool answers = false;
    int afterFrames = 1;   // the answer reaches the game at the start of the frame this many frames
                           // after the one that asked (0 or 1: the very next frame; 12: 0.2 s later)
    int result = 1;        // the event result; the dialog button (1 first, 2 second); exit: 1 done, 0 cancel

    static HostAnswer never() { return HostAnswer{}; }
    static HostAnswer after(int frames, int result = 1) { return HostAnswer{true, frames, result}; }
};

// Plays the host: records every request, answers by policy or when the test says.
//
// Default policies: event requests that wait (wait mode 0 or above) are answered with result 1 one
// frame later, as a well-behaved host does; requests with wait mode -1 are never answered (nobody
// waits for them); dialogs and the exit question stay open until the test answers them.
class HarnessHost : public IConnectorAdEventListener,
                    public IConnectorMessageEventListener,
                    public IConnectorCustomEventListener {
public:
    HarnessHost();
    ~HarnessHost() override;
    HarnessHost(const HarnessHost&) = delete;
    HarnessHost& operator=(const HarnessHost&) = delete;

    // Registers with / removes from the connector as the three request listeners.
    void attach();
    void detach();

    // --- policies ---
    void setEventAnswer(const HostAnswer& answer);                  // every event code
    void setEventAnswer(int eventCode, const HostAnswer& answer);   // one code, over the general one
    void clearEventAnswers();                                       // back to the default
    void setDialogAnswer(const HostAnswer& answer);
    void setExitAnswer(const HostAnswer& answer);

    // --- answering now (delivered at the start of the next frame) ---
    void answerEvent(const HostRequest& request, int result = 1);
    // The last event request with this code that waits; false when there is none.
    bool answerLastEvent(int eventCode, int result = 1);
    void answerDialog(const HostRequest& request, int button);
    bool answerLastDialog(int button);
    void answerExit(bool done);

    // --- what was asked ---
    const std::vector<HostRequest>& requests() const { return recorded; }
    std::vector<std::string> lines() const;
    // Requests of one operation, and those whose line starts with `prefix`.
    std::vector<HostRequest> find(const std::string& operation) const;
    std::vector<HostRequest> findLines(const std::string& prefix) const;
    std::size_t count(const std::string& operation) const { return find(operation).size(); }
    bool contains(const std::string& line) const;
    // The last request of the operation; null when there is none.
    const HostRequest* last(const std::string& operation) const;
    // Event requests (onRequestEvent) with this event code.
    std::vector<HostRequest> events(int eventCode) const;
    void clear() { recorded.clear(); }

    // Called by the harness before every frame: hands the answers that are due to the connector.
    void deliverDue(unsigned long frame);
    std::size_t pendingAnswers() const { return pending.size(); }

    // --- the listener interfaces ---
    void showAdTop() override;
    void hideAdTop() override;
    void showAdBottom() override;
    void hideAdBottom() override;
    void onPostTweet(const char* message, const char* link, const char* tag) override;
    void onPostFacebook(const char* message, const char* link, const char* tag) override;
    void onPostLine(const char* message, const char* link, const char* tag) override;
    void openUrl(const char* address) override;
    void sendGAEvent(const char* category, const char* action, const char* label, int value) override;
    void onPostScore(const char* leaderboardId, int score) override;
    void onPostScore(const char* leaderboardId, float score, int formatValue) override;
    void onShowLeaderboard(const char* leaderboardId) override;
    void onOpenGooglePlay(const char* storeItemId) override;
    void onInitializedOnGameLayer() override;
    void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) override;
    void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) override;
    void onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                           const char* firstButton, const char* secondButton) override;
    void responseDialog(int sceneIndex, int dialogId, int result) override;
    void onRequestExit() override;
    void onGC() override;

private:
    struct Pending {
        unsigned long dueFrame;
        std::function<void()> deliver;
    };
    HostRequest& record(const std::string& operation, std::vector<int> numbers = {},
                        std::vector<const char*> texts = {});
    void schedule(const HostAnswer& answer, std::function<void()> deliver);
    unsigned long currentFrame() const;

    std::vector<HostRequest> recorded;
    std::vector<Pending> pending;
    HostAnswer eventAnswer = HostAnswer::after(1);
    std::vector<std::pair<int, HostAnswer>> eventAnswerByCode;
    HostAnswer dialogAnswer;
    HostAnswer exitAnswer;
    bool attached = false;
};

} // namespace testsupport
