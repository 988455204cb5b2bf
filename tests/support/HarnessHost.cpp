/*
 * Plays the host for the game: it records each request that arrives and, for events, dialogs and
 * exits, can queue an answer. record() stamps the request with the director's frame, schedule()
 * turns the chosen policy into a due frame and a callback, and deliverDue(), which the harness
 * calls before each main loop, sends the due callbacks into AConnector. The answer methods skip
 * that queue and reply at once, so a test can set a policy that gives no answer and reply by hand.
 */
#include "support/HarnessHost.h"

#include "engine/director/Director.h"
#include "framework/host/AConnector.h"

namespace testsupport {

// --- HostRequest ---

const char* const HostRequest::kNull = "<null>";

// Numbers come before texts, whatever the order of the arguments: a score of 120 for "board" reads
// "onPostScore 120 board". The float in value is left out.
std::string HostRequest::line() const
{
    std::string text = operation;
    for (const int n : numbers)
        text += " " + std::to_string(n);
    for (const std::string& t : texts)
        text += " " + t;
    return text;
}

const std::string& HostRequest::text(std::size_t index) const
{
    // Static, so the returned reference outlives the call when the index is out of range.
    static const std::string none;
    return index < texts.size() ? texts[index] : none;
}

// --- HarnessHost ---

HarnessHost::HarnessHost() = default;

HarnessHost::~HarnessHost()
{
    // Keeps the connector from holding a pointer to a destroyed listener.
    detach();
}

void HarnessHost::attach()
{
    AConnector* const connector = AConnector::sharedConnector();
    connector->setAdEventListener(this);
    connector->setMessageEventListener(this);
    connector->setCustomEventListener(this);
    attached = true;
}

void HarnessHost::detach()
{
    // A host that was never attached must not clear listeners that someone else registered.
    if (!attached)
        return;
    AConnector* const connector = AConnector::sharedConnector();
    connector->setAdEventListener(nullptr);
    connector->setMessageEventListener(nullptr);
    connector->setCustomEventListener(nullptr);
    attached = false;
}

void HarnessHost::setEventAnswer(const HostAnswer& answer)
{
    eventAnswer = answer;
}

void HarnessHost::setEventAnswer(int eventCode, const HostAnswer& answer)
{
    // Replacing in place keeps one entry per code, so the lookup in onRequestEvent has a single
    // match.
    for (auto& entry : eventAnswerByCode) {
        if (entry.first == eventCode) {
            entry.second = answer;
            return;
        }
    }
    eventAnswerByCode.emplace_back(eventCode, answer);
}

// Affects later requests only: answers already in the queue keep their result and due frame.
void HarnessHost::clearEventAnswers()
{
    eventAnswer = HostAnswer::after(1);
    eventAnswerByCode.clear();
}

void HarnessHost::setDialogAnswer(const HostAnswer& answer)
{
    dialogAnswer = answer;
}

void HarnessHost::setExitAnswer(const HostAnswer& answer)
{
    exitAnswer = answer;
}

unsigned long HarnessHost::currentFrame() const
{
    const engine::Director* const director = engine::Director::getInstanceIfAny();
    // With no director the frame is 0, so requests can still be recorded outside a running game.
    return director ? director->getTotalFrames() : 0;
}

void HarnessHost::schedule(const HostAnswer& answer, std::function<void()> deliver)
{
    if (!answer.answers)
        return;
    // A negative delay counts as 0. With a delay of 2 at frame 100 the answer is due at 102; even
    // with 0 it waits for the next deliverDue() and never arrives inside the request itself.
    const unsigned long frames = answer.afterFrames > 0 ? static_cast<unsigned long>(answer.afterFrames) : 0;
    pending.push_back(Pending{currentFrame() + frames, std::move(deliver)});
}

void HarnessHost::deliverDue(unsigned long frame)
{
    // Due answers are moved out before any is called, because a callback may lead to a new request
    // that adds to pending. They are delivered in the order they were scheduled.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& answer : due)
        answer.deliver();
}

void HarnessHost::answerEvent(const HostRequest& request, int result)
{
    // The numbers stand in the order onRequestEvent recorded them: scene index, event code, wait
    // mode, next mode.
    AConnector::sharedConnector()->responseEvent(request.number(0), request.number(1), request.number(2),
                                                 request.number(3), result);
}

bool HarnessHost::answerLastEvent(int eventCode, int result)
{
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        // Searches from the newest back and skips events with a negative wait mode, which expect
        // no answer. Earlier replies are not tracked, so calling this twice answers the same event
        // twice.
        if (it->operation == "onRequestEvent" && it->number(1) == eventCode && it->number(2) >= 0) {
            answerEvent(*it, result);
            return true;
        }
    }
    return false;
}

void HarnessHost::answerDialog(const HostRequest& request, int button)
{
    AConnector::sharedConnector()->responseDialogEvent(request.number(0), request.number(1), button);
}

bool HarnessHost::answerLastDialog(int button)
{
    const HostRequest* const dialog = last("onShowAlertDialog");
    if (!dialog)
        return false;
    answerDialog(*dialog, button);
    return true;
}

void HarnessHost::answerExit(bool done)
{
    AConnector::sharedConnector()->exitProcessed(done);
}

std::vector<std::string> HarnessHost::lines() const
{
    std::vector<std::string> all;
    for (const HostRequest& request : recorded)
        all.push_back(request.line());
    return all;
}

// Returns copies, so the result stays as it is while the game goes on making requests.
std::vector<HostRequest> HarnessHost::find(const std::string& operation) const
{
    std::vector<HostRequest> found;
    for (const HostRequest& request : recorded)
        if (request.operation == operation)
            found.push_back(request);
    return found;
}

std::vector<HostRequest> HarnessHost::findLines(const std::string& prefix) const
{
    std::vector<HostRequest> found;
    // Compares plain text, not whole arguments: the prefix "onRequestEvent 3" also matches a
    // request from scene 30. An empty prefix matches every request.
    for (const HostRequest& request : recorded)
        if (request.line().compare(0, prefix.size(), prefix) == 0)
            found.push_back(request);
    return found;
}

bool HarnessHost::contains(const std::string& line) const
{
    // The whole line must match, with all its arguments; findLines() accepts a beginning.
    for (const HostRequest& request : recorded)
        if (request.line() == line)
            return true;
    return false;
}

// The pointer leads into the record list itself, so use it before further requests are recorded.
// Null when there is no such operation.
const HostRequest* HarnessHost::last(const std::string& operation) const
{
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
        if (it->operation == operation)
            return &*it;
    return nullptr;
}

std::vector<HostRequest> HarnessHost::events(int eventCode) const
{
    std::vector<HostRequest> found;
    for (const HostRequest& request : recorded)
        if (request.operation == "onRequestEvent" && request.number(1) == eventCode)
            found.push_back(request);
    return found;
}

HostRequest& HarnessHost::record(const std::string& operation, std::vector<int> numbers,
                                 std::vector<const char*> texts)
{
    HostRequest request;
    request.operation = operation;
    request.numbers = std::move(numbers);
    for (const char* text : texts) {
        request.texts.emplace_back(text ? text : HostRequest::kNull);
        // Kept index for index with texts, so a null argument can be told from a real text that
        // reads "<null>".
        request.nullTexts.push_back(text == nullptr);
    }
    request.frame = currentFrame();
    recorded.push_back(std::move(request));
    return recorded.back();
}

void HarnessHost::showAdTop() { record("showAdTop"); }
void HarnessHost::hideAdTop() { record("hideAdTop"); }
void HarnessHost::showAdBottom() { record("showAdBottom"); }
void HarnessHost::hideAdBottom() { record("hideAdBottom"); }

void HarnessHost::onPostTweet(const char* message, const char* link, const char* tag)
{
    record("onPostTweet", {}, {message, link, tag});
}

void HarnessHost::onPostFacebook(const char* message, const char* link, const char* tag)
{
    record("onPostFacebook", {}, {message, link, tag});
}

void HarnessHost::onPostLine(const char* message, const char* link, const char* tag)
{
    record("onPostLine", {}, {message, link, tag});
}

void HarnessHost::openUrl(const char* address) { record("openUrl", {}, {address}); }

void HarnessHost::sendGAEvent(const char* category, const char* action, const char* label, int value)
{
    record("sendGAEvent", {value}, {category, action, label});
}

void HarnessHost::onPostScore(const char* leaderboardId, int score)
{
    record("onPostScore", {score}, {leaderboardId});
}

void HarnessHost::onPostScore(const char* leaderboardId, float score, int formatValue)
{
    // Recorded under its own name to keep the two overloads apart. The numbers hold only ints, so
    // the score goes into value through the reference that record() returns.
    record("onPostScoreFloat", {formatValue}, {leaderboardId}).value = score;
}

void HarnessHost::onShowLeaderboard(const char* leaderboardId)
{
    record("onShowLeaderboard", {}, {leaderboardId});
}

void HarnessHost::onOpenGooglePlay(const char* storeItemId) { record("onOpenGooglePlay", {}, {storeItemId}); }

void HarnessHost::onInitializedOnGameLayer() { record("onInitializedOnGameLayer"); }

void HarnessHost::onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode)
{
    record("onRequestEvent", {sceneIndex, eventCode, waitMode, nextMode});
    // A negative wait mode means the game is not waiting, so the event is recorded but gets no
    // answer.
    if (waitMode < 0)
        return;
    // The general answer applies unless one was set for this event code.
    HostAnswer answer = eventAnswer;
    for (const auto& entry : eventAnswerByCode)
        if (entry.first == eventCode)
            answer = entry.second;
    // Captures copies, so changing the policy before the due frame does not alter this answer.
    schedule(answer, [=] {
        AConnector::sharedConnector()->responseEvent(sceneIndex, eventCode, waitMode, nextMode, answer.result);
    });
}

// The way back in, as the host's native entry point calls it.
void HarnessHost::response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result)
{
    // Goes straight to the connector, with no record and no delay.
    AConnector::sharedConnector()->responseEvent(sceneIndex, eventCode, waitMode, nextMode, result);
}

void HarnessHost::onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                                    const char* firstButton, const char* secondButton)
{
    record("onShowAlertDialog", {sceneIndex, dialogId}, {title, message, firstButton, secondButton});
    // Copied to a local because the lambda would otherwise capture this and read dialogAnswer at
    // delivery, by which time the test may have changed it.
    const int button = dialogAnswer.result;
    schedule(dialogAnswer,
             [=] { AConnector::sharedConnector()->responseDialogEvent(sceneIndex, dialogId, button); });
}

void HarnessHost::responseDialog(int sceneIndex, int dialogId, int result)
{
    AConnector::sharedConnector()->responseDialogEvent(sceneIndex, dialogId, result);
}

void HarnessHost::onRequestExit()
{
    record("onRequestExit");
    // Only a result of 1 reports the exit as done; 0 or 2, say, is passed on as false.
    const bool done = exitAnswer.result == 1;
    schedule(exitAnswer, [=] { AConnector::sharedConnector()->exitProcessed(done); });
}

void HarnessHost::onGC() { record("onGC"); }

} // namespace testsupport
