/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, with U+FFFD standing in for
 * what cannot be converted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/Utf16.h"

using namespace engine;

TEST(Utf16, ConvertsUtf8AndReplacesEachBadPart)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    using namespace std::string_literals;
    // U+1F48E less 0x10000 is 0xF48E; its upper ten bits give d83d and its lower ten dc8e. A
    // sequence cut short gives one U+FFFD for its whole valid beginning, while bytes that can
    // never start or continue a character give one each.
    const Case cases[] = {
        {"ascii", "Score 100", u"Score 100"},
        {"two and three bytes", "\xc3\xa9\xe3\x81\x8a\xe5\xae\x9d", u"\u00e9\u304a\u5b9d"},
        {"outside the basic plane becomes a surrogate pair", "\xf0\x9f\x92\x8e!", u"\xd83d\xdc8e!"},
        {"highest character", "\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},
        {"embedded nul", "a\0b"s, u"a\0b"s},
        {"stray continuation byte", "a\x80z", u"a\ufffdz"},
        {"truncated sequence at the end", "a\xe3\x81", u"a\ufffd"},
        {"truncated sequence before ascii", "\xe3\x81z", u"\ufffdz"},
        {"overlong form", "\xc0\xaf", u"\ufffd\ufffd"},
        {"overlong three bytes", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
        {"encoded surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
        {"invalid lead bytes", "\xff\xfe", u"\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf16, RoundTripsValidTextAndReplacesLoneSurrogates)
{
    const std::string text = "\xe6\x80\xaa\xe7\x9b\x97 Quibo \xf0\x9f\x92\x8e \xc3\xa9";
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    // The literals are split because the b would otherwise be taken as another hex digit.
    EXPECT_EQ(utf16ToUtf8(u"a\xd800" u"b"), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(utf16ToUtf8(u"\xdc00"), "\xef\xbf\xbd");
}
