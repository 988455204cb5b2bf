// The desktop host as the game meets it: requests through AConnector, answers back through the
// connector on a later frame, dialogs, the exit question, shares, links, the leaderboard and the
// analytics log, and the trace of it all.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "framework/host/AConnector.h"
#include "framework/app/AppSetting.h"
#include "framework/host/IConnectorCustomEventResponseListener.h"
#include "platform/shell/StandInHost.h"
#include "platform/shell/HostPresenter.h"
#include "platform/shell/Leaderboard.h"
#include "platform/shell/trace/TraceWriter.h"
#include "quibo_process.h"
#include "support/EngineFixture.h"
#include "support/FileModes.h"

namespace {

using desktoptest::readFile;

// Takes the answers the connector delivers, as the scene manager would.
class AnswerRecorder : public IConnectorCustomEventResponseListener {
public:
    // Each answer becomes one line of text with its numbers in the order they came: scene 3, code
    // 2, wait 5, next 6 and result 1 give "response 3 2 5 6 1".
    void onReceiveResponse(int scene, int code, int wait, int next, int result) override
    {
        answers.push_back("response " + numbers({scene, code, wait, next, result}));
    }
    void onReceiveDialogResponse(int scene, int dialog, int result) override
    {
        answers.push_back("dialog " + numbers({scene, dialog, result}));
    }
    void onExitDone() override { answers.push_back("exit done"); }
    void onExitCancel() override { answers.push_back("exit cancel"); }

    // Not emptied between frames, so an answer delivered twice would show as an extra entry.
    std::vector<std::string> answers;

private:
    static std::string numbers(std::initializer_list<int> values)
    {
        // The space goes in front of every number but the first, so {3, 6, 1} gives "3 6 1".
        std::string text;
        for (const int value : values)
            text += (text.empty() ? "" : " ") + std::to_string(value);
        return text;
    }
};

// Shows nothing; keeps what it was asked to show so the test can answer.
class RecordingPresenter : public shell::HostPresenter {
public:
    void showDialog(shell::HostDialog dialog) override { dialogs.push_back(std::move(dialog)); }
    bool isDialogOpen() const override { return !dialogs.empty(); }
    // Picks whichever button the host marked as highlighted. The emptiness check comes first
    // because front() on an empty list is undefined.
    bool pickDefault() override { return !dialogs.empty() && answer(dialogs.front().highlighted); }
    bool cancel() override { return answer(kCancelled); }
    void showNotice(const std::string& text) override { notices.push_back(text); }

    // Answers the oldest open dialog; false means none was open. A dialog without a callback is
    // still closed and counts as answered.
    bool answer(int result)
    {
        if (dialogs.empty())
            return false;
        // The dialog is moved out and erased before its callback runs, so a callback that shows
        // another dialog finds the list already in order.
        shell::HostDialog dialog = std::move(dialogs.front());
        dialogs.erase(dialogs.begin());
        if (dialog.answer)
            dialog.answer(result);
        return true;
    }

    std::vector<shell::HostDialog> dialogs;
    std::vector<std::string> notices;
};

class StandInHostTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        connector = AConnector::sharedConnector();
        // The connector is shared by the whole process, so the receiver found here is kept and put
        // back in TearDown.
        previousReceiver = connector->getCustomEventResponseListener();
        connector->setCustomEventResponseListener(&recorder);
        // Opened before the host is made, since the host is handed a pointer to it.
        ASSERT_TRUE(trace.open(writablePath() + "trace.jsonl"));

        shell::HostServices services;
        // The text is recorded even when clipboardWorks is false; the false answer is what tells
        // the host that copying failed.
        services.copyToClipboard = [this](const std::string& text) {
            clipboard.push_back(text);
            return clipboardWorks;
        };
        services.openLink = [this](const std::string& link) {
            opened.push_back(link);
            return true;
        };
        services.openAboutPage = [this]() {
            opened.push_back("about page");
            return true;
        };
        // A fixed clock, exactly one day after the epoch, so that times written to files can be
        // compared word for word.
        services.now = [] { return 86400LL; };
        makeHost(services);
    }

    void makeHost(const shell::HostServices& services)
    {
        // Destroys the old host before the new one is built. Assignment alone would build the new
        // one first, leaving both alive for a moment on the same directory and trace.
        host.reset();
        host = std::make_unique<shell::StandInHost>(writablePath(), &presenter, &trace, services);
        host->registerWithConnector();
    }

    void TearDown() override
    {
        // The host goes first because it points at the presenter and the trace. The receiver is
        // put back because the recorder is about to die with the fixture, and the shared settings
        // must not leak into the next test.
        host.reset();
        connector->setCustomEventResponseListener(previousReceiver);
        AppSetting::sharedSetting()->restoreDefaults();
        EngineFixture::TearDown();
    }

    // One frame as the desktop's run loop makes it: the host first, then the director.
    void frame()
    {
        // The director has not counted the coming frame yet, hence the + 1. Trace and host get the
        // same number before step() runs that frame, so answers delivered in beginFrame are traced
        // under it.
        const unsigned long number = director()->getTotalFrames() + 1;
        trace.setFrame(number);
        host->beginFrame(number);
        step();
    }

    // Reads the file afresh while the trace still has it open, so it counts on each event being
    // written out at once.
    std::vector<std::string> traceLines() const
    {
        std::vector<std::string> lines;
        std::stringstream text(readFile(writablePath() + "trace.jsonl"));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    AConnector* connector = nullptr;
    IConnectorCustomEventResponseListener* previousReceiver = nullptr;
    AnswerRecorder recorder;
    RecordingPresenter presenter;
    shell::TraceWriter trace;
    // Declared after the recorder, presenter and trace, so it would also be destroyed before them
    // without TearDown.
    std::unique_ptr<shell::StandInHost> host;
    std::vector<std::string> clipboard;
    bool clipboardWorks = true;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(StandInHostTest, AnEventRequestIsAnsweredWithResultOneOnALaterFrame)
{
    frame();                                        // frame 1
    connector->requestEvent(3, 2, 5, 6);            // asked between frames 1 and 2, as from an update
    EXPECT_EQ(host->pendingRequestCount(), 1u);
    EXPECT_TRUE(recorder.answers.empty());
    frame();                                        // frame 2: answered before it, delivered at its start
    EXPECT_EQ(recorder.answers, (std::vector<std::string>{"response 3 2 5 6 1"}));
    frame();
    EXPECT_EQ(recorder.answers.size(), 1u);         // once
    EXPECT_EQ(host->pendingRequestCount(), 0u);

    // The request carries frame 1 because the trace still had that number when it was made; the
    // answer carries frame 2. The third frame adds no line.
    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"frame":1,"event":"host","call":"onRequestEvent","args":[3,2,5,6]})");
    EXPECT_EQ(lines[1], R"({"frame":2,"event":"answer","call":"response","args":[3,2,5,6,1]})");
}

TEST_F(StandInHostTest, DialogsShowTheirLabelsOrOkAndCancel)
{
    struct Case {
        const char* first;
        const char* second;
        std::vector<std::string> buttons;
        int answerOfFirstShown;
    };
    // The number is the answer for the button shown first. A lone second label keeps its place:
    // "Later" is the first button on screen but answers 2. Only when both labels are null do OK
    // and Cancel step in.
    const Case cases[] = {
        {nullptr, nullptr, {"OK", "Cancel"}, 1},
        {"Yes", "No", {"Yes", "No"}, 1},
        {"Only", nullptr, {"Only"}, 1},
        {nullptr, "Later", {"Later"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.first ? c.first : "<null>") << " / " << (c.second ? c.second : "<null>"));
        connector->showAlertDialog(3, 6, "Confirm", "Go back title?", c.first, c.second);
        // Also proves that the dialog of the case before was closed, as the presenter is not reset
        // between cases.
        ASSERT_EQ(presenter.dialogs.size(), 1u);
        EXPECT_EQ(presenter.dialogs[0].title, "Confirm");
        EXPECT_EQ(presenter.dialogs[0].message, "Go back title?");
        EXPECT_EQ(presenter.dialogs[0].buttons, c.buttons);
        presenter.answer(1);
        frame();
        ASSERT_FALSE(recorder.answers.empty());
        // The answers of all cases pile up in the recorder, so the newest one is compared.
        EXPECT_EQ(recorder.answers.back(), "dialog 3 6 " + std::to_string(c.answerOfFirstShown));
    }
    // The trace keeps the labels as the game gave them: null stays null although OK and Cancel
    // were shown.
    EXPECT_NE(traceLines()[0].find(R"("call":"onShowAlertDialog","args":[3,6,"Confirm","Go back title?",null,null])"),
              std::string::npos);
}

TEST_F(StandInHostTest, TheSecondButtonAndTheBackKeyAnswerTwo)
{
    // Four dialogs are answered before one single frame, which must deliver all four answers in
    // the order they were given.
    connector->showAlertDialog(3, 6, "Confirm", "Go back title?", nullptr, nullptr);
    presenter.answer(2);
    connector->showAlertDialog(3, 6, "Confirm", "Go back title?", nullptr, nullptr);
    // Cancelling counts as the second button, so the game gets 2 and no separate value for it.
    presenter.cancel();
    connector->showAlertDialog(0, 1, "確認", "タイトルへ戻りますか？", nullptr, nullptr);
    presenter.pickDefault();   // Enter at once stays in the room
    // With one button the highlighted one is the first, so the default answers 1, where the
    // two-button question above gave 2.
    connector->showAlertDialog(0, 1, "Only", "One answer", "OK", nullptr);
    presenter.pickDefault();
    frame();
    EXPECT_EQ(recorder.answers,
              (std::vector<std::string>{"dialog 3 6 2", "dialog 3 6 2", "dialog 0 1 2", "dialog 0 1 1"}));
}

TEST_F(StandInHostTest, TheExitQuestionLeadsToExitProcessed)
{
    // The question is asked three times and ends in turn by cancel, by the highlighted button and
    // by the first button. The last one alone confirms the exit.
    connector->requestExit();
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].buttons, (std::vector<std::string>{"Quit", "Cancel"}));
    presenter.cancel();
    frame();
    EXPECT_FALSE(host->isExitConfirmed());

    connector->requestExit();
    presenter.pickDefault();                  // Escape then Enter: the game goes on
    EXPECT_FALSE(host->isExitConfirmed());
    frame();

    connector->requestExit();
    presenter.answer(shell::HostPresenter::kFirstButton);
    // Confirmed as soon as the button is picked, while the game hears "exit done" only in the
    // frame after.
    EXPECT_TRUE(host->isExitConfirmed());
    frame();
    EXPECT_EQ(recorder.answers, (std::vector<std::string>{"exit cancel", "exit cancel", "exit done"}));

    // Each round writes two lines, the request and then its answer, so the three answers stand at
    // 1, 3 and 5.
    const std::vector<std::string> lines = traceLines();
    EXPECT_NE(lines[1].find(R"("event":"answer","call":"exitProcessed","args":[false])"), std::string::npos);
    EXPECT_NE(lines[5].find(R"("event":"answer","call":"exitProcessed","args":[true])"), std::string::npos);
}

TEST_F(StandInHostTest, SharesAreCopiedToTheClipboardWithANotice)
{
    // Text and link are joined by a space and the third argument is left out; with a null link the
    // text goes alone.
    EXPECT_TRUE(connector->postTweet("Get jewels! Score:200 at Stage0", "https://quibo.games.test/", "Scene Main"));
    EXPECT_TRUE(connector->postLine("In Jail.", nullptr, nullptr));
    // The game's own store link (a placeholder id in the phone store) is no use on a desktop.
    EXPECT_TRUE(connector->postTweet("Get jewels!", "https://play.google.com/store/apps/details?id=org.example.quibo",
                                     "Scene Main"));
    EXPECT_EQ(clipboard, (std::vector<std::string>{"Get jewels! Score:200 at Stage0 https://quibo.games.test/",
                                                   "In Jail.", "Get jewels!"}));
    EXPECT_EQ(presenter.notices, (std::vector<std::string>(3, "Copied to the clipboard")));
    // A LINE post is traced under the same call name as a tweet, and its null arguments as empty
    // strings.
    EXPECT_NE(traceLines()[1].find(R"("call":"onPostTweet","args":["In Jail.","",""])"), std::string::npos);

    // The copying callback reads this flag at each call, so the same host now meets a failing
    // clipboard.
    clipboardWorks = false;
    connector->postTweet("x", nullptr, nullptr);
    EXPECT_EQ(presenter.notices.back(), "No clipboard to copy to");
}

TEST_F(StandInHostTest, AShareSheetTakesTheShareWithoutANoticeOrTheClipboard)
{
    std::vector<std::string> sheet;
    shell::HostServices services;
    services.copyToClipboard = [this](const std::string& text) {
        clipboard.push_back(text);
        return true;
    };
    // The callback refers to this flag, so changing it later alters the answer to the next share
    // without a new host.
    bool sheetThere = true;
    services.shareSheet = [&](const std::string& text) {
        sheet.push_back(text);
        return sheetThere;
    };
    // The old host leaves the connector before the assignment, which builds the new host first and
    // destroys the old one after.
    host->unregister();
    host = std::make_unique<shell::StandInHost>(writablePath(), &presenter, &trace, services);
    host->registerWithConnector();

    connector->postTweet("Get jewels!", "https://quibo.games/", nullptr);
    EXPECT_EQ(sheet, (std::vector<std::string>{"Get jewels! https://quibo.games/"}));
    EXPECT_TRUE(clipboard.empty());
    EXPECT_TRUE(presenter.notices.empty());

    sheetThere = false;   // no sheet after all: the clipboard, with its notice
    connector->postTweet("In Jail.", nullptr, nullptr);
    EXPECT_EQ(clipboard, (std::vector<std::string>{"In Jail."}));
    EXPECT_EQ(presenter.notices, (std::vector<std::string>{"Copied to the clipboard"}));
}

// The run loop asks after every frame while the result store has no file; the player is told once.
TEST_F(StandInHostTest, ResultsNotKeptIsNoticedOnce)
{
    // Three calls stand for three frames; the notices must still hold one entry.
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber)
        host->noticeResultsNotKept();
    EXPECT_EQ(presenter.notices, (std::vector<std::string>{"Results will not be kept"}));
}

// A post the leaderboard cannot write (its directory turned read-only) is told, with why, in the
// player's language.
TEST_F(StandInHostTest, ALeaderboardThatCannotBeWrittenIsToldWithWhy)
{
    // Permission bits do not hold back a root user, so this stays in place to the end of the test,
    // and the directory is still tried for real before anything is expected.
    const testsupport::WithoutRootOverride asOwner;
    // Mode 0555 allows reading and entering but no new files. The trace was opened in SetUp,
    // before the change.
    ASSERT_TRUE(testsupport::setMode(writablePath(), 0555));
    if (testsupport::canCreateFileIn(writablePath())) {
        // The mode is put back before the skip, which leaves the test at once.
        testsupport::setMode(writablePath(), 0755);
        GTEST_SKIP() << "read-only modes do not bind here";
    }
    connector->postScore("total", 1200);
    engine::Application::setCurrentLanguage(engine::LanguageType::Japanese);
    connector->postScore("total", 1300);
    // Language and mode are put back before the first assert on the notices: a failing assert
    // returns at once and would leave the language changed for later tests.
    engine::Application::setCurrentLanguage(engine::LanguageType::English);
    testsupport::setMode(writablePath(), 0755);
    ASSERT_EQ(presenter.notices.size(), 2u);
    // rfind with position 0 gives 0 only when the text starts with these words. The rest of the
    // notice, the reason, is not pinned down.
    EXPECT_EQ(presenter.notices[0].rfind("Not saved: the save file is read-only.\n", 0), 0u) << presenter.notices[0];
    EXPECT_EQ(presenter.notices[1].rfind("保存できません：セーブファイルが読み取り専用です。\n", 0), 0u) << presenter.notices[1];

    // The directory is writable again, so this post succeeds and the count stays at two.
    connector->postScore("total", 1400);
    EXPECT_EQ(presenter.notices.size(), 2u) << "a post that goes through is not told";
}

TEST_F(StandInHostTest, WebPagesOpenAndPlaceholdersAndTheStoreOpenTheAboutPage)
{
    connector->openUrl("https://sdl.test/credits");
    connector->openUrl("javascript:alert(1)");
    connector->openUrl("file:///etc/passwd");
    connector->openUrl("https://quibo.example/");
    connector->openUrl("about.html");           // the music credit
    connector->openUrl("other.html");
    connector->openGooglePlay("market://search?q=pub:Quibo+Project");
    connector->openGooglePlay("market://launch?x");
    // Eight requests give five entries: the first link as it was given and the about page four
    // times. The others open nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://sdl.test/credits", "about page", "about page", "about page",
                                                "about page"}));
    // Every request reached the host, opened or not.
    EXPECT_EQ(traceLines().size(), 8u);
}

TEST_F(StandInHostTest, TheOfferWallAnswersWithANotice)
{
    // The event code alone sets the two requests apart. The notice is there before a frame has
    // run, while both answers wait for the next one.
    connector->requestEvent(3, shell::StandInHost::kOfferWallEvent, -1, -1);
    connector->requestEvent(3, 1, -1, -1);
    EXPECT_EQ(presenter.notices, (std::vector<std::string>{"No game list on the desktop"}));
    frame();
    EXPECT_EQ(recorder.answers.size(), 2u) << "both are answered as before";
}

TEST_F(StandInHostTest, ScorePostsAreKeptAndShownOnRanking)
{
    connector->postScore("quibo_total_score", 559);
    connector->postScore("quibo_total_score", 1823);
    // The later and higher score stands first. Each line holds score, time and board name with
    // tabs between them; 86400 is the fixture's fixed clock.
    EXPECT_EQ(readFile(writablePath() + shell::Leaderboard::kFileName),
              "1823\t86400\tquibo_total_score\n559\t86400\tquibo_total_score\n");

    connector->showLeaderboard(nullptr);
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].title, "Ranking");
    // Only the start is compared: rank 1 must be the score 1823, whatever follows it.
    EXPECT_EQ(presenter.dialogs[0].message.rfind("1.  1823", 0), 0u) << presenter.dialogs[0].message;
    EXPECT_EQ(presenter.dialogs[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_NE(traceLines()[2].find(R"("call":"onShowLeaderboard","args":[null])"), std::string::npos);
}

TEST_F(StandInHostTest, AnalyticsEventsAreKeptOnlyWhenAskedFor)
{
    EXPECT_TRUE(connector->sendGAEvent("Game Center", "Scene Title", "Click", 0));
    // The connector reports success although no log file was made, so the game cannot tell whether
    // events are kept.
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "analytics.log"));
    EXPECT_NE(traceLines().at(0).find(R"("call":"onSendGAEvent")"), std::string::npos) << "the trace sees it";

    // A fresh set of services with just the clock and the flag. The clock's 86400 seconds appear
    // in the log as 1970-01-02T00:00:00Z.
    shell::HostServices keeping;
    keeping.keepAnalytics = true;
    keeping.now = [] { return 86400LL; };
    makeHost(keeping);
    EXPECT_TRUE(connector->sendGAEvent("Game Center", "Scene Title", "Click", 0));
    EXPECT_EQ(readFile(writablePath() + "analytics.log"),
              "{\"time\":\"1970-01-02T00:00:00Z\",\"category\":\"Game Center\",\"action\":\"Scene Title\","
              "\"label\":\"Click\",\"value\":0}\n");
}

TEST_F(StandInHostTest, AdsAndCollectionAreOnlyTraced)
{
    connector->showAdTop();
    connector->hideAdBottom();
    connector->gc();
    const std::vector<std::string> lines = traceLines();
    // One line for each call, and no dialog or notice from any of them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(R"("call":"onShowAdTop","args":[])"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("call":"onHideAdBottom")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("call":"gc")"), std::string::npos);
    EXPECT_TRUE(presenter.dialogs.empty());
    EXPECT_TRUE(presenter.notices.empty());
}

TEST_F(StandInHostTest, UnregisteredTheHostHearsNothing)
{
    // The host object is still alive here; it is only off the connector. The empty trace shows
    // that these calls are traced by the host and not by the connector.
    host->unregister();
    connector->requestEvent(0, 0, 1, 2);
    connector->requestExit();
    EXPECT_EQ(host->pendingRequestCount(), 0u);
    EXPECT_TRUE(presenter.dialogs.empty());
    EXPECT_TRUE(traceLines().empty());
}

// The game-layer handshake waits for the host's main thread; the desktop host plays that thread, so
// the wait ends by itself, the host looking every few milliseconds rather than every ten seconds.
TEST_F(StandInHostTest, TheGameLayerHandshakeIsCompletedByTheHost)
{
    // Read after SetUp registered the host, yet the value at the end must be smaller, so the host
    // shortens it during the handshake and not when it registers.
    const std::chrono::milliseconds interval = AConnector::getMainThreadPollInterval();
    std::promise<void> ended;
    std::future<void> waitEnded = ended.get_future();
    // The call blocks until the handshake is done, so it gets a thread of its own. No frame is run
    // in this test: the host must end the wait without beginFrame.
    std::thread game([&] {
        connector->initializedOnGameLayer();
        ended.set_value();
    });
    // A limited wait, because joining straight away would hang the test run if the host did not
    // act.
    const bool endedByTheHost = waitEnded.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!endedByTheHost)
        connector->completeInitializeFromMainThread();   // lets the waiting thread go, so the test can end
    // Joined before the checks: the thread uses locals of this test, and destroying a thread that
    // was not joined ends the program.
    game.join();

    EXPECT_TRUE(endedByTheHost) << "nobody but the host could end the wait";
    EXPECT_FALSE(connector->isWaitingForMainThread());
    EXPECT_LT(AConnector::getMainThreadPollInterval(), interval);
    EXPECT_NE(traceLines().at(0).find(R"("call":"onInitializedOnGameLayer","args":[])"), std::string::npos);
    AConnector::setMainThreadPollInterval(interval);   // the host's few milliseconds stay with this test
}
