// What the desktop tells the player when no browser shows a page: the music credit's and More
// Games' about page, a web link, each named on screen with where it is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "platform/desktop/DesktopSide.h"
#include "support/EngineFixture.h"

namespace {

using DesktopSideTest = EngineFixture;

} // namespace

TEST_F(DesktopSideTest, APageNoBrowserShowedIsToldWithWhereItIs)
{
    struct Case {
        const char* opener;
        engine::LanguageType language;
        const char* words;
    };
    const Case cases[] = {
        {"false", engine::LanguageType::English, "No browser opened. The page is at\n"},   // finds no browser
        {"/nonexistent/xdg-open", engine::LanguageType::Japanese, "ブラウザーが開けませんでした。ページの場所：\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        engine::Application::setCurrentLanguage(c.language);
        std::vector<std::string> told;
        {
            desktop::DesktopSide side(c.opener);
            side.tellPlayerWith([&](const std::string& notice) { told.push_back(notice); });
            const shell::HostServices services = side.services();
            ASSERT_TRUE(services.openAboutPage);
            services.openAboutPage();
            ASSERT_TRUE(services.openLink);
            services.openLink("https://quibo.games.test/");
        }   // the side waits for its openers when it goes
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0].rfind(c.words, 0), 0u) << told[0];
        EXPECT_NE(told[0].find("desktop/about.html"), std::string::npos) << told[0];
        EXPECT_EQ(told[1], c.words + std::string("https://quibo.games.test/"));
    }
    engine::Application::setCurrentLanguage(engine::LanguageType::English);
}

// Once the run ends nothing is told any more: an opener that fails later finds no one to tell.
TEST_F(DesktopSideTest, NothingIsToldOnceTheRunEnds)
{
    std::vector<std::string> told;
    {
        desktop::DesktopSide side("false");
        side.tellPlayerWith([&](const std::string& notice) { told.push_back(notice); });
        side.services().openLink("https://quibo.games.test/");
        side.tellPlayerWith(nullptr);
    }
    EXPECT_TRUE(told.empty());
}
