/*
 * Answers the game's host calls, which arrive through AConnector, with local means: the
 * presenter's dialogs and notices, a leaderboard and an analytics log under the data directory,
 * and the functions in HostServices. A typical call drops null text it cannot do without, writes
 * itself to the trace and then does its work. Event requests wait in `pending` until beginFrame()
 * sees a later frame number, while dialog answers come back through a callback given to the
 * presenter. Both kinds of answer are traced before the connector gets them. The presenter and the
 * trace may each be null.
 */
#include "platform/shell/StandInHost.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "engine/core/Log.h"
#include "engine/app/Application.h"
#include "framework/host/AConnector.h"
#include "framework/app/AppSetting.h"
#include "platform/shell/trace/AnalyticsLog.h"
#include "platform/shell/HostPresenter.h"
#include "platform/shell/Leaderboard.h"
#include "platform/shell/SaveNotice.h"
#include "platform/shell/trace/TraceWriter.h"
#include "platform/shell/WebLink.h"

namespace shell {

namespace {

// Keeps an absent text apart from an empty one in the trace: null becomes a default JsonValue, ""
// a JsonValue of that text.
JsonValue orNull(const char* text)
{
    return text ? JsonValue(text) : JsonValue();
}

// The bridge turns a missing link or tag into empty text.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

// No separator is added between `dataDir` and the file names, so the two must form a path when
// joined. The presenter and the trace are borrowed pointers that are not deleted here and must
// outlive this object.
StandInHost::StandInHost(const std::string& dataDir, HostPresenter* presenter_, TraceWriter* trace_,
                         HostServices services_)
    : presenter(presenter_),
      trace(trace_),
      services(std::move(services_)),
      leaderboard(std::make_unique<Leaderboard>(dataDir + Leaderboard::kFileName)),
      analytics(std::make_unique<AnalyticsLog>(dataDir + AnalyticsLog::kFileName))
{
}

StandInHost::~StandInHost()
{
    // The connector was given pointers to this object, so they are taken back before the members
    // go.
    unregister();
    // Destroying a std::thread that is still joinable terminates the program, so the handshake
    // thread is waited for.
    if (mainThreadStandIn.joinable())
        mainThreadStandIn.join();
}

void StandInHost::registerWithConnector()
{
    AConnector* connector = AConnector::sharedConnector();
    connector->setAdEventListener(this);
    connector->setMessageEventListener(this);
    connector->setCustomEventListener(this);
    AppSetting::sharedSetting()->setEnableGameCenter(true);
    registered = true;
}

void StandInHost::unregister()
{
    // The flag turns a repeated call into a no-op, such as the destructor's after an explicit
    // unregister(). It also keeps an object that never registered from clearing listeners set by
    // someone else.
    if (!registered)
        return;
    AConnector* connector = AConnector::sharedConnector();
    connector->setAdEventListener(nullptr);
    connector->setMessageEventListener(nullptr);
    connector->setCustomEventListener(nullptr);
    registered = false;
}

long long StandInHost::now() const
{
    // A clock given in the services takes precedence, so a run can supply its own times for scores
    // and analytics.
    if (services.now)
        return services.now();
    return static_cast<long long>(std::time(nullptr));
}

bool StandInHost::japanese() const
{
    return engine::Application::getCurrentLanguage() == engine::LanguageType::Japanese;
}

void StandInHost::noticeResultsNotKept()
{
    if (resultsNoticeShown || !presenter)
        return;
    // Set only when a notice is really shown, so a call without a presenter does not use up the
    // single notice.
    resultsNoticeShown = true;
    presenter->showNotice(japanese() ? "結果は保存されません" : "Results will not be kept");
}

void StandInHost::noticeSaveFailed(MySaveFault fault)
{
    const std::string text = saveNoticeText(fault, japanese());
    // A fault for which saveNoticeText() gives empty text shows nothing.
    if (presenter && !text.empty())
        presenter->showLastingNotice(text);
}

void StandInHost::traceHost(const char* call, const std::vector<JsonValue>& args) const
{
    if (trace)
        trace->host(call, args);
}

void StandInHost::traceAnswer(const char* call, const std::vector<JsonValue>& args) const
{
    if (trace)
        trace->answer(call, args);
}

void StandInHost::beginFrame(unsigned long frameNumber)
{
    // Updated before any answer goes out, so a request made in reply to one carries the new number
    // and waits for the next frame. A request stored in frame 7 is answered by beginFrame(8),
    // since 7 < 8.
    frame = frameNumber;
    std::vector<Request> due;
    std::vector<Request> later;
    for (const Request& request : pending)
        (request.frame < frame ? due : later).push_back(request);
    // `pending` is settled before the first answer: a request made during response() is appended
    // to it, which would upset a loop still running over it or be lost if `later` were assigned
    // afterwards.
    pending = std::move(later);
    for (const Request& request : due)
        response(request.sceneIndex, request.eventCode, request.waitMode, request.nextMode, 1);
}

// --- ads ---

void StandInHost::showAdTop()
{
    traceHost("onShowAdTop", {});
}

void StandInHost::hideAdTop()
{
    traceHost("onHideAdTop", {});
}

void StandInHost::showAdBottom()
{
    traceHost("onShowAdBottom", {});
}

void StandInHost::hideAdBottom()
{
    traceHost("onHideAdBottom", {});
}

// --- messages ---

void StandInHost::share(const char* message, const char* link, const char* tag)
{
    if (!message)
        return;
    // The tag goes only to the trace; the shared text is built from the message and the link.
    traceHost("onPostTweet", {message, orEmpty(link), orEmpty(tag)});

    std::string text = message;
    if (link && isSharedLink(link))
        text += std::string(" ") + link;
    if (services.shareSheet && services.shareSheet(text))
        return;   // the sheet is all the player needs to see
    // A missing clipboard function counts as a failed copy, and the text is then logged so it can
    // still be found.
    const bool copied = services.copyToClipboard && services.copyToClipboard(text);
    if (!copied)
        engine::log("no clipboard here; the share text was: %s", text.c_str());
    if (presenter) {
        if (copied)
            presenter->showNotice(japanese() ? "クリップボードにコピーしました" : "Copied to the clipboard");
        else
            presenter->showNotice(japanese() ? "クリップボードが使えません" : "No clipboard to copy to");
    }
}

void StandInHost::onPostTweet(const char* message, const char* link, const char* tag)
{
    share(message, link, tag);
}

void StandInHost::onPostFacebook(const char* message, const char* link, const char* tag)
{
    share(message, link, tag);
}

void StandInHost::onPostLine(const char* message, const char* link, const char* tag)
{
    share(message, link, tag);
}

void StandInHost::open(const std::string& link)
{
    // Checked before the service is reached, so openLink gets only links that isWebLink() accepts.
    // The log shows at most 80 characters of a refused one.
    if (!isWebLink(link)) {
        engine::log("not opening \"%.80s\": only http and https links are opened", link.c_str());
        return;
    }
    if (services.openLink)
        services.openLink(link);
    else
        engine::log("would open %s in the browser", link.c_str());
}

void StandInHost::openAbout()
{
    if (!services.openAboutPage)
        engine::log("would open the about page in the browser");
    else
        services.openAboutPage();
}

void StandInHost::openUrl(const char* address)
{
    if (!address)
        return;
    traceHost("onOpenUrl", {address});
    // Wrapping `address` in a string_view makes the comparison go by characters, not by pointer.
    if (isPlaceholderLink(address) || std::string_view(address) == kAboutPageLink)
        openAbout();
    else
        open(address);
}

// There is no phone store on the desktop: the about page tells what the game is instead.
void StandInHost::onOpenGooglePlay(const char* storeItemId)
{
    if (!storeItemId)
        return;
    traceHost("onOpenGooglePlay", {storeItemId});
    openAbout();
}

void StandInHost::sendGAEvent(const char* category, const char* action, const char* label, int value)
{
    if (!category || !action || !label)
        return;
    // Traced whether or not analytics are kept; `keepAnalytics` governs only the log file.
    traceHost("onSendGAEvent", {category, action, label, value});
    if (services.keepAnalytics)
        analytics->append(category, action, label, value, now());
}

void StandInHost::onPostScore(const char* leaderboardId, int score)
{
    if (!leaderboardId)
        return;
    // The two overloads are traced under different names, so a reader of the trace can tell an int
    // score from a float one.
    traceHost("onPostScoreInt", {leaderboardId, score});
    if (!leaderboard->post(leaderboardId, score, now()))
        noticeSaveFailed(leaderboard->lastFault());
}

void StandInHost::onPostScore(const char* leaderboardId, float score, int formatValue)
{
    // A negative `formatValue` drops the post before it is traced or stored. Otherwise the value
    // goes to the trace, and the leaderboard gets the score alone.
    if (!leaderboardId || formatValue < 0)
        return;
    traceHost("onPostScoreFloat", {leaderboardId, static_cast<double>(score), formatValue});
    if (!leaderboard->post(leaderboardId, score, now()))
        noticeSaveFailed(leaderboard->lastFault());
}

void StandInHost::onShowLeaderboard(const char* leaderboardId)
{
    // Unlike the posts, this call lets a null id through: it is traced as null and handed on to
    // top().
    traceHost("onShowLeaderboard", {orNull(leaderboardId)});
    if (!presenter)
        return;
    HostDialog dialog;
    dialog.title = japanese() ? "ランキング" : "Ranking";
    dialog.message = Leaderboard::describe(leaderboard->top(leaderboardId), japanese());
    // `answer` stays unset because nothing goes back to the connector from this dialog.
    dialog.buttons = {"OK"};
    presenter->showDialog(std::move(dialog));
}

// --- the request and answer channel ---

void StandInHost::onInitializedOnGameLayer()
{
    traceHost("onInitializedOnGameLayer", {});
    // The connector now waits for the host's main thread; a thread of ours plays that part.
    if (mainThreadStandIn.joinable())
        mainThreadStandIn.join();
    AConnector::setMainThreadPollInterval(std::chrono::milliseconds(5));
    // The lambda captures nothing, so the thread uses the connector but none of this object's
    // members. Assigning over a joinable std::thread would terminate the program, hence the join
    // above.
    mainThreadStandIn = std::thread([]() { AConnector::sharedConnector()->completeInitializeFromMainThread(); });
}

void StandInHost::onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode)
{
    traceHost("onRequestEvent", {sceneIndex, eventCode, waitMode, nextMode});
    // Stored with the current frame number, so the answer never comes from inside the call that
    // asked.
    pending.push_back(Request{sceneIndex, eventCode, waitMode, nextMode, frame});
    // The notice comes on top of the queued request, which is still answered like the others.
    if (eventCode == kOfferWallEvent && presenter)
        presenter->showNotice(japanese() ? "デスクトップ版にはゲーム一覧がありません" : "No game list on the desktop");
}

void StandInHost::response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result)
{
    traceAnswer("response", {sceneIndex, eventCode, waitMode, nextMode, result});
    AConnector::sharedConnector()->responseEvent(sceneIndex, eventCode, waitMode, nextMode, result);
}

void StandInHost::onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                                    const char* firstButton, const char* secondButton)
{
    if (!title || !message)
        return;
    traceHost("onShowAlertDialog",
              {sceneIndex, dialogId, title, message, orNull(firstButton), orNull(secondButton)});

    HostDialog dialog;
    dialog.title = title;
    dialog.message = message;
    // With no labels the dialog gets two default buttons; with one label it gets that button
    // alone, and the highlight below is left as it is.
    if (!firstButton && !secondButton) {
        dialog.buttons = {"OK", japanese() ? "キャンセル" : "Cancel"};
    } else {
        if (firstButton)
            dialog.buttons.push_back(firstButton);
        if (secondButton)
            dialog.buttons.push_back(secondButton);
    }
    // The game asks with two answers only where the first leaves something (the room): the second,
    // the back key's answer, is what Enter presses first.
    if (dialog.buttons.size() == 2)
        dialog.highlighted = HostPresenter::kCancelled;
    // A dialog with only a second label still answers 2 from that button.
    const bool onlySecond = !firstButton && secondButton;
    // The ids are copied because the answer may come after this call has returned; `this` is
    // captured too, so the object must still exist then. With only a second label "No", the list
    // is {"No"}, and every result is sent as kSecondButton.
    dialog.answer = [this, sceneIndex, dialogId, onlySecond](int result) {
        responseDialog(sceneIndex, dialogId, onlySecond ? HostPresenter::kSecondButton : result);
    };
    // Without a presenter the cancelling answer is sent at once, from inside this call, so the
    // game is not left waiting.
    if (presenter)
        presenter->showDialog(std::move(dialog));
    else
        responseDialog(sceneIndex, dialogId, HostPresenter::kCancelled);
}

void StandInHost::responseDialog(int sceneIndex, int dialogId, int result)
{
    // Traced first, so whatever the game does in reply comes later in the trace.
    traceAnswer("responseDialog", {sceneIndex, dialogId, result});
    AConnector::sharedConnector()->responseDialogEvent(sceneIndex, dialogId, result);
}

void StandInHost::answerExit(bool done)
{
    traceAnswer("exitProcessed", {done});
    // Set before the connector is told, so isExitConfirmed() already agrees while exitProcessed()
    // runs. A later Cancel sets it back to false.
    exitConfirmed = done;
    AConnector::sharedConnector()->exitProcessed(done);
}

void StandInHost::onRequestExit()
{
    traceHost("onRequestExit", {});
    // With nobody to ask, the answer is no.
    if (!presenter) {
        answerExit(false);
        return;
    }
    HostDialog dialog;
    const bool ja = japanese();
    dialog.title = ja ? "終了" : "Quit";
    dialog.message = ja ? "怪盗クイボを終了しますか？" : "Leave Quibo the Phantom Thief?";
    dialog.buttons = {ja ? "終了" : "Quit", ja ? "キャンセル" : "Cancel"};
    dialog.highlighted = HostPresenter::kCancelled;   // Escape then Enter keeps the game running
    // Only the first button confirms; any other result, the back key's included, counts as Cancel.
    dialog.answer = [this](int result) { answerExit(result == HostPresenter::kFirstButton); };
    presenter->showDialog(std::move(dialog));
}

void StandInHost::onGC()
{
    traceHost("gc", {});
}

} // namespace shell
