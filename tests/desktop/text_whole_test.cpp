// Every text a player meets is drawn whole, at the smallest window (360 x 480), the desktop's
// default (540 x 720) and a tall phone's (1080 x 1920): on each screen of a first game and under
// each of the host's dialogs and notices, every label's ink lies inside its own box, the box inside
// the screen and inside the panel it is drawn on, and no clip cuts it. The boxes come from the
// scene graph as drawn.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchTargets.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/shell/StandInHost.h"
#include "platform/shell/HostOverlay.h"
#include "platform/shell/keyboard/HelpText.h"
#include "screen_tour.h"
#include "support/InkCheck.h"

namespace {

constexpr float kSlack = 0.5f;   // design points: rounding of a box's edges

std::string describe(const engine::Rect& box)
{
    std::ostringstream out;
    out << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
    return out.str();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// The panel a label is drawn on: the smallest coloured layer beside it (in the same parent) under
// its centre, short of one that fills the screen (a dimming layer).
const engine::LayerColor* panelOf(const engine::Label& label, const engine::Rect& screen)
{
    const engine::Rect box = engine::worldBox(&label);
    const engine::Point centre(box.getMidX(), box.getMidY());
    const engine::LayerColor* panel = nullptr;
    float smallest = screen.size.width * screen.size.height * 0.9f;
    for (const engine::Node* sibling : label.getParent()->getChildren()) {
        const auto* layer = dynamic_cast<const engine::LayerColor*>(sibling);
        if (!layer || !layer->isVisible())
            continue;
        const engine::Rect area = engine::worldBox(layer);
        if (area.containsPoint(centre) && area.size.width * area.size.height < smallest) {
            smallest = area.size.width * area.size.height;
            panel = layer;
        }
    }
    return panel;
}

void checkLabels(const engine::Node* node, const engine::Rect& screen, std::vector<engine::Rect> clips, int& seen)
{
    if (!node->isVisible() || node->getDisplayedOpacity() == 0)
        return;
    if (const auto* clip = dynamic_cast<const engine::ClippingNode*>(node); clip && clip->getStencil() &&
                                                                           !clip->isInverted())
        clips.push_back(engine::worldBox(clip->getStencil()));
    if (const auto* label = dynamic_cast<const engine::Label*>(node); label && !label->getString().empty()) {
        ++seen;
        const engine::Rect box = engine::worldBox(label);
        SCOPED_TRACE(testing::Message() << "\"" << label->getString().substr(0, 60) << "\" at " << describe(box));
        EXPECT_EQ(testsupport::cutSides(testsupport::renderedText(*label)), "") << "its own box cuts its ink";
        EXPECT_TRUE(inside(box, screen)) << "off the screen " << describe(screen);
        if (const engine::LayerColor* panel = panelOf(*label, screen)) {
            EXPECT_TRUE(inside(box, engine::worldBox(panel))) << "out of its panel " << describe(engine::worldBox(panel));
        }
        for (const engine::Rect& clip : clips) {
            EXPECT_TRUE(inside(box, clip) || !overlaps(box, clip)) << "cut by the clip " << describe(clip);
        }
    }
    for (const engine::Node* child : node->getChildren())
        checkLabels(child, screen, clips, seen);
}

// Answers how many texts it checked (the game's own screens draw most of theirs as pictures).
int checkScreen(const std::string& name)
{
    SCOPED_TRACE(name);
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    int seen = 0;
    checkLabels(director->getRunningScene(), screen, {}, seen);
    return seen;
}

struct Frame {
    engine::Size size;
    engine::LanguageType language;
};

class TextWhole : public ::testing::TestWithParam<Frame> {};

} // namespace

TEST_P(TextWhole, OnEveryScreenAndUnderEveryDialog)
{
    testsupport::GameHarnessOptions options;
    options.frameSize = GetParam().size;
    options.language = GetParam().language;
    const bool japanese = GetParam().language == engine::LanguageType::Japanese;
    testsupport::GameHarness game(options);
    shell::HostOverlay overlay;
    shell::StandInHost host(game.writablePath(), &overlay, nullptr, {});
    // Each of the host's dialogs over the screen shown, checked, then answered away.
    const auto underDialog = [&](const std::string& name, const std::function<void()>& open) {
        open();
        game.step();
        overlay.follow();
        ASSERT_TRUE(overlay.isDialogOpen()) << name;
        EXPECT_GE(checkScreen(name), 2) << name << ": a title, a message and the buttons";
        overlay.cancel();
        game.step();
    };
    std::vector<std::string> screens;
    desktoptest::tourTheScreens(game, [&](const desktoptest::TourStop& stop) {
        screens.push_back(stop.screen);
        const int texts = checkScreen(stop.screen);
        if (stop.screen == "options" || stop.screen == "speech") {
            EXPECT_GE(texts, 1) << stop.screen << ": the credit, the speech";
        }
        if (stop.screen == "title") {
            underDialog("help", [&] { overlay.showDialog(shell::helpDialog(japanese)); });
            underDialog("quit", [&] { host.onRequestExit(); });
            underDialog("ranking", [&] { host.onShowLeaderboard(nullptr); });
            overlay.showNotice("Copied to the clipboard");
            overlay.follow();
            EXPECT_EQ(checkScreen("notice"), 1);
            overlay.showNotice("No browser opened. The page is at\n/usr/local/share/quibo/desktop/about.html");
            overlay.follow();
            EXPECT_EQ(checkScreen("long notice"), 1);
            overlay.dismissNotice();
        }
        if (stop.screen == "play") {
            game.pressBack();   // the game asks the host whether to leave the room
            const testsupport::HostRequest* asked = game.host().last("onShowAlertDialog");
            ASSERT_NE(asked, nullptr);
            underDialog("leave", [&] {
                host.onShowAlertDialog(asked->number(0), asked->number(1), asked->text(0).c_str(),
                                       asked->text(1).c_str(), nullptr, nullptr);
            });
            game.host().answerLastDialog(2);
            game.step(2);
        }
    });
    overlay.clear();
    EXPECT_EQ(screens, (std::vector<std::string>{"title", "options", "select", "speech", "lit", "play", "result"}));
}

const Frame kFrames[] = {
    {{360, 480}, engine::LanguageType::English},   {{540, 720}, engine::LanguageType::English},
    {{1080, 1920}, engine::LanguageType::English}, {{360, 480}, engine::LanguageType::Japanese},
    {{540, 720}, engine::LanguageType::Japanese},  {{1080, 1920}, engine::LanguageType::Japanese},
};

INSTANTIATE_TEST_SUITE_P(FrameSizes, TextWhole, ::testing::ValuesIn(kFrames), [](const auto& frame) {
    return std::to_string(static_cast<int>(frame.param.size.width)) + "x" +
           std::to_string(static_cast<int>(frame.param.size.height)) +
           (frame.param.language == engine::LanguageType::Japanese ? "Japanese" : "English");
});
