// Line breaking for text areas, with a measure of 10 points per character so the expected lines
// can be read off the table.
#include <gtest/gtest.h>

#include "engine/resources/LineBreaker.h"
#include "engine/resources/Utf8.h"

using engine::breakLines;

namespace {

float tenPerCharacter(const std::string& text)
{
    // Counts decoded characters, not bytes. A kana takes three bytes in UTF-8, so measuring bytes
    // would make it 30 wide instead of 10.
    return 10.0f * static_cast<float>(engine::decodeUtf8(text).size());
}

struct BreakCase {
    const char* name;
    const char* text;
    // A width of 0 turns wrapping off, so that only newlines break lines.
    float width;
    std::vector<std::string> lines;
};

class LineBreakerTable : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerTable, BreaksAsExpected)
{
    const BreakCase& c = GetParam();
    EXPECT_EQ(breakLines(c.text, c.width, tenPerCharacter), c.lines);
}

// Divide the width by 10 to get the characters per line. At 110, "the quick" is 90, but adding "
// brown" makes 150, so it breaks there. In the closing punctuation row "。" may not begin a line,
// so "う" moves down with it and the first line keeps only two of its three places.
const BreakCase kCases[] = {
    {"NoWidthKeepsLines", "a long line of words", 0, {"a long line of words"}},
    {"NewlinesAlwaysBreak", "one\ntwo\n\nthree", 0, {"one", "two", "", "three"}},
    {"CarriageReturnsAreDropped", "one\r\ntwo", 0, {"one", "two"}},
    {"WrapsAtSpacesAndDropsThem", "the quick brown fox", 110, {"the quick", "brown fox"}},
    {"ExactFitStaysOnOneLine", "ab cd", 50, {"ab cd"}},
    {"RunsOfSpacesVanishAtBreaks", "aaa     bbb", 40, {"aaa", "bbb"}},
    {"LongWordIsCutBetweenCharacters", "abcdefgh xy", 30, {"abc", "def", "gh", "xy"}},
    {"JapaneseBreaksBetweenCharacters", "ひらがなカタカナ", 30, {"ひらが", "なカタ", "カナ"}},
    {"ClosingPunctuationStaysWithCharacterBefore", "あいう。えお", 30, {"あい", "う。え", "お"}},
    {"OpeningBracketStaysWithCharacterAfter", "あい「う」", 30, {"あい", "「う」"}},
    {"LatinWordInsideJapaneseIsKept", "あいQuiboうえ", 60, {"あい", "Quiboう", "え"}},
    {"NewlineInsideWrappedText", "ab cd\nef gh", 30, {"ab", "cd", "ef", "gh"}},
};

// The row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Draw, LineBreakerTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BreakCase>& testInfo) { return testInfo.param.name; });

TEST(DrawLineBreaker, EveryLineFitsWhateverTheWidth)
{
    const std::string text = "Quibo sneaks into the museum. 怪盗キボは美術館に忍び込んだ。 Grab every jewel!";
    // The loop starts at 10, room for just one character. There the fit has to win over keeping
    // punctuation or whole words together.
    for (float width = 10; width <= 300; width += 10) {
        for (const std::string& line : breakLines(text, width, tenPerCharacter))
            EXPECT_LE(tenPerCharacter(line), width) << "width " << width << ": \"" << line << "\"";
    }
}

TEST(DrawUtf8, MalformedBytesBecomeReplacementCharacters)
{
    const std::string broken = std::string("a") + '\xff' + "b" + '\xe3' + '\x81';
    // Each bad byte gets its own replacement character: one for 0xff, two for the cut-off 0xe3
    // 0x81. The literal is split before "b" because b is a hex digit and would otherwise be read
    // as part of the escape \xBD.
    EXPECT_EQ(engine::sanitizeUtf8(broken), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(engine::sanitizeUtf8("かな ok"), "かな ok");
    // Overlong and surrogate forms are not characters either.
    EXPECT_EQ(engine::decodeUtf8("\xC0\xAF").size(), 2u);
    // The bytes are rejected one by one, so three bytes give three entries rather than one for the
    // whole sequence.
    EXPECT_EQ(engine::decodeUtf8("\xED\xA0\x80").size(), 3u);
}

} // namespace
