// The tutorial rooms speak the device language: Japanese on a Japanese device, English on any other.
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/stage/MyAbstractStageSpeakLayer.h"
#include "game/stage/MySpeakLayer.h"
#include "room_fixture.h"

namespace {

// Compared with the room's pages character by character, line breaks and spelling included, so a
// text changed in the room has to be changed here as well.
const std::vector<std::string> kRoom00English = {
    "Hi! My name is Quibo.\nI'm looking for jewels of Grandpa was robbed.",
    "I've found that there is the jewel in this room.",
    "I can not  get back easily, because infrared laser has been equipped in this room.",
    "Be carefull of touch to the laser.",
    "Mission will start when I drop a breaker at the bottom.\nPlease remember well the placement of jewels.",
};

const std::vector<std::string> kRoom00Japanese = {
    "僕はクイボ。\n奪われたおじいちゃんの宝石を探しているんだ。",
    "どうやらこの部屋におじいちゃんの宝石があるって突き止めたんだけど...",
    "赤外線レーザーが設置されていて\n簡単に取り返えせそうにないんだ。",
    "レーザーに触れないように宝石をタッチして全部取り返してね。",
    "下のブレーカーボタンを押すとミッションを開始するよ！\nブレーカーを押す前に宝石の場所を覚えてね！",
};

// The texts are only pointed to; they belong to the constants above, which live as long as the
// program. The name also becomes the name of the test, so it may hold only letters, digits and
// underscores.
struct LanguageCase {
    const char* name;
    engine::LanguageType language;
    const std::vector<std::string>* texts;
};

// Other stands for a device language that is neither of the two and has to fall back to the
// English texts.
const LanguageCase kLanguages[] = {
    {"Japanese", engine::LanguageType::Japanese, &kRoom00Japanese},
    {"English", engine::LanguageType::English, &kRoom00English},
    {"Other", engine::LanguageType::Other, &kRoom00English},
};

void PrintTo(const LanguageCase& language, std::ostream* out) { *out << language.name; }

class RoomSpeechTest : public RoomFixture, public ::testing::WithParamInterface<LanguageCase> {};

// Reads the speech box page by page as the player sees it, touching the box to turn each page.
std::vector<std::string> readSpeech(RoomPlayer& player, MyAbstractStageSpeakLayer* room)
{
    std::vector<std::string> shown;
    MySpeakLayer* box = room->getSpeakLayer();
    // Waits until the speech is over or the box is ready for a touch: speaking, not turning a page
    // and taking touches. If neither happens in time the loop ends as well, and the caller's
    // comparison fails on the missing pages instead of hanging.
    while (player.waitUntil([&] { return room->isSpeechFinished() || (box->isSpeaking() && !box->isTurningPage()
                                                                          && box->isTouchEnabledLayer()); },
                            5) &&
           !room->isSpeechFinished()) {
        // The text is read before the tap, because the tap turns the page.
        shown.push_back(box->getTextLabel()->getString());
        const engine::Rect bounds = box->getBoundingBox();
        // The bounds are in the coordinates of the room, while a tap needs a point in world space.
        player.tap(room->convertToWorldSpace(engine::Point(bounds.getMidX(), bounds.getMidY())));
    }
    return shown;
}

TEST_P(RoomSpeechTest, Room00ShowsTheFiveTextsOfTheDeviceLanguageInOrder)
{
    // Replaces the English set by the fixture, and has to come before the room is built with its
    // texts.
    engine::Application::setCurrentLanguage(GetParam().language);
    auto* room = dynamic_cast<MyAbstractStageSpeakLayer*>(startRoom(0));
    ASSERT_NE(room, nullptr);
    // First the pages the room holds, then below the ones that really appear in the box.
    EXPECT_EQ(room->getSpeakLayer()->getPages(), *GetParam().texts);

    RoomPlayer player = playerFor(room);
    EXPECT_EQ(readSpeech(player, room), *GetParam().texts);
    EXPECT_TRUE(room->isSpeechFinished());
}

INSTANTIATE_TEST_SUITE_P(Languages, RoomSpeechTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& testInfo) { return testInfo.param.name; });

// Every tutorial room has its texts in both languages, as many pages in each.
TEST_F(RoomFixture, TutorialRoomsHaveAsManyPagesInBothLanguages)
{
    for (const int stageNo : {0, 1, 2, 3, 4, 6}) {
        SCOPED_TRACE("room " + std::to_string(stageNo));
        std::vector<std::string> pages[2];
        int index = 0;
        for (const engine::LanguageType language : {engine::LanguageType::English, engine::LanguageType::Japanese}) {
            // Set before each build, so the first pass stores the English pages in pages[0] and
            // the second the Japanese ones in pages[1]. Building is enough here, as the pages are
            // there before an attempt is prepared.
            engine::Application::setCurrentLanguage(language);
            auto* room = dynamic_cast<MyAbstractStageSpeakLayer*>(buildRoom(stageNo));
            ASSERT_NE(room, nullptr);
            pages[index++] = room->getSpeakLayer()->getPages();
        }
        // Stops on unequal counts, because the loop below indexes both lists with the same i.
        ASSERT_EQ(pages[0].size(), pages[1].size());
        for (std::size_t i = 0; i < pages[0].size(); ++i) {
            EXPECT_FALSE(pages[0][i].empty());
            // Equal texts would mean that a page was left in one language.
            EXPECT_NE(pages[0][i], pages[1][i]);
        }
    }
}

} // namespace
