// The host's dialogs and notices drawn above the game: they take every touch while open, answer by
// their buttons, Enter and the back key, wait their turn, stay on screen across a scene change, and
// notices go away by themselves.

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/shell/HostDialogLayer.h"
#include "platform/shell/HostOverlay.h"
#include "support/EngineFixture.h"

namespace {

// A game layer under the overlay that counts the touches it is given.
class CountingLayer : public engine::Layer {
public:
    static CountingLayer* create()
    {
        auto* layer = new CountingLayer();
        layer->init();
        layer->setTouchMode(engine::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

class HostOverlayTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = runNewScene();
        game = CountingLayer::create();
        scene->addChild(game);
    }

    void TearDown() override
    {
        overlay.clear();
        EngineFixture::TearDown();
    }

    shell::HostDialog dialog(const char* title, std::vector<std::string> buttons)
    {
        shell::HostDialog d;
        d.title = title;
        d.message = "message";
        d.buttons = std::move(buttons);
        d.answer = [this, title](int result) { answers.push_back(std::string(title) + " " + std::to_string(result)); };
        return d;
    }

    engine::Point centreOf(int button) const
    {
        const engine::Rect rect = overlay.dialogLayer()->buttonRect(button);
        return engine::Point(rect.getMidX(), rect.getMidY());
    }

    engine::Scene* scene = nullptr;
    CountingLayer* game = nullptr;
    shell::HostOverlay overlay;
    std::vector<std::string> answers;
};

} // namespace

TEST_F(HostOverlayTest, ADialogTakesEveryTouchAndAnswersByItsButtons)
{
    overlay.showDialog(dialog("leave", {"OK", "Cancel"}));
    ASSERT_TRUE(overlay.isDialogOpen());
    EXPECT_EQ(overlay.dialogLayer()->getParent(), scene);

    tap(engine::Point(20, 20));               // beside the buttons: nothing, and nothing for the game
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(game->touches, 0);

    // The first button, the default, is on the right.
    EXPECT_GT(centreOf(1).x, centreOf(2).x);
    touchDown(0, centreOf(2));
    touchUp(0, engine::Point(20, 20));        // let go beside it: no answer
    EXPECT_TRUE(answers.empty());

    tap(centreOf(2));
    EXPECT_EQ(answers, (std::vector<std::string>{"leave 2"}));
    EXPECT_FALSE(overlay.isDialogOpen());
    EXPECT_EQ(game->touches, 0);

    tap(engine::Point(20, 20));               // closed: the game has its touches again
    EXPECT_EQ(game->touches, 1);
}

TEST_F(HostOverlayTest, EnterPicksTheFirstButtonAndBackCancels)
{
    EXPECT_FALSE(overlay.pickDefault());
    EXPECT_FALSE(overlay.cancel());
    overlay.showDialog(dialog("a", {"OK", "Cancel"}));
    overlay.showDialog(dialog("b", {"Quit", "Cancel"}));
    overlay.showDialog(dialog("c", {"OK"}));
    EXPECT_TRUE(overlay.pickDefault());
    EXPECT_TRUE(overlay.isDialogOpen());      // the next one waited its turn
    EXPECT_TRUE(overlay.cancel());
    step();
    EXPECT_TRUE(overlay.cancel());
    EXPECT_FALSE(overlay.isDialogOpen());
    EXPECT_EQ(answers, (std::vector<std::string>{"a 1", "b 2", "c 2"}));
}

TEST_F(HostOverlayTest, TheDialogStaysOnScreenWhenTheSceneChanges)
{
    overlay.showDialog(dialog("exit", {"Quit", "Cancel"}));
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    step();
    overlay.follow();
    EXPECT_EQ(overlay.dialogLayer()->getParent(), next);
    tap(centreOf(1));
    EXPECT_EQ(answers, (std::vector<std::string>{"exit 1"}));
}

// A notice stays long enough to read: a few words 2.5 s (fully shown for the first 2 s), longer
// text longer; then it goes by itself.
TEST_F(HostOverlayTest, ANoticeStaysLongEnoughToReadThenGoesByItself)
{
    struct Case {
        const char* text;
        float seconds;
    };
    const Case cases[] = {
        {"Copied to the clipboard", 2.5f},
        {"クリップボードにコピーしました", 2.5f},
        {"No browser opened. The page is at\n/usr/local/share/quibo/desktop/about.html", 5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(shell::HostOverlay::noticeSeconds(c.text), c.seconds, 0.1f);
        overlay.showNotice(c.text);
        ASSERT_NE(overlay.noticeNode(), nullptr);
        EXPECT_EQ(overlay.noticeNode()->getParent(), scene);
        stepSeconds(c.seconds - 0.5f);
        overlay.follow();
        ASSERT_NE(overlay.noticeNode(), nullptr);
        EXPECT_TRUE(overlay.noticeNode()->isVisible());
        stepSeconds(0.6f);
        overlay.follow();
        EXPECT_EQ(overlay.noticeNode(), nullptr);
        EXPECT_EQ(scene->getChildrenCount(), 1u);   // only the game's layer is left
    }
}

// The "Copied" notice of Post must not stay over the next screen, nor over the next room (which
// the same scene shows): it goes with its scene and at the player's next touch.
TEST_F(HostOverlayTest, ANoticeGoesWithItsSceneAndAtTheNextTouch)
{
    overlay.showNotice("Copied to the clipboard");
    const float bottom = overlay.noticeNode()->getPosition().y;
    const float top = bottom + overlay.noticeNode()->getContentSize().height;
    // The result screen's lowest buttons (Retry, Next) lie below 240 design points.
    EXPECT_GT(bottom, 240);
    EXPECT_LT(top, 480);
    overlay.dismissNotice();
    EXPECT_EQ(overlay.noticeNode(), nullptr);

    overlay.showNotice("Copied to the clipboard");
    engine::Scene* next = runNewScene();
    overlay.follow();
    EXPECT_EQ(overlay.noticeNode(), nullptr);
    EXPECT_EQ(next->getChildrenCount(), 0u);
}

// A save that failed is told until the player has seen it: no timer takes it away, the next touch
// or the next screen does. What it says is what the label draws.
TEST_F(HostOverlayTest, ALastingNoticeStaysUntilTheNextTouchOrScreen)
{
    const std::string text = "Not saved: the disk is full.\nYour results stay while you play.";
    overlay.showLastingNotice(text);
    ASSERT_NE(overlay.noticeNode(), nullptr);
    stepSeconds(shell::HostOverlay::noticeSeconds(text) * 4);
    overlay.follow();
    ASSERT_NE(overlay.noticeNode(), nullptr) << "no timer takes it away";
    EXPECT_EQ(overlay.noticeNode()->getParent(), scene);
    EXPECT_EQ(overlay.shownNoticeText(), text);
    overlay.dismissNotice();
    EXPECT_EQ(overlay.shownNoticeText(), "");

    overlay.showLastingNotice(text);
    runNewScene();
    overlay.follow();
    EXPECT_EQ(overlay.noticeNode(), nullptr);
    EXPECT_EQ(overlay.shownNoticeText(), "");
}

// While the window is away the game is paused, and the screen says so until it comes back.
TEST_F(HostOverlayTest, APausedSignStaysWhileTheWindowIsAway)
{
    overlay.showPaused(true, "Paused");
    ASSERT_NE(overlay.pausedNode(), nullptr);
    EXPECT_EQ(overlay.pausedNode()->getParent(), scene);
    stepSeconds(shell::HostOverlay::noticeSeconds("Paused") + 1);
    overlay.follow();
    ASSERT_NE(overlay.pausedNode(), nullptr) << "no timer takes it away";
    EXPECT_TRUE(overlay.pausedNode()->isVisible());
    overlay.showPaused(false, "Paused");
    EXPECT_EQ(overlay.pausedNode(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}
