#pragma once

#include <string>

namespace engine {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::string path;
    int index = 0;
    bool empty() const { return path.empty(); }
};

// Where a page's font is, in the page's file system.
constexpr const char* kPageFontFile = "/fonts/quibo-gothic.ttf";
// Where the Windows game's fonts are, under the asset root: IPA P Gothic cut down, under a name of
// its own as its licence asks; the original, when the player puts it there, comes first.
constexpr const char* kOriginalJapaneseFont = "fonts/ipagp.ttf";
constexpr const char* kShippedJapaneseFont = "fonts/quibo-gothic.ttf";
constexpr const char* kShippedLatinFont = "fonts/DejaVuSans.ttf";

// The system font for text without a named font, found with fontconfig: a scalable sans-serif font
// that covers Japanese first (IPAGothic, Noto Sans CJK, ...); DejaVu Sans (or any scalable font) otherwise,
// with one warning that Japanese will not show. Empty (and one log line) when there is no font at all.
FontFace findDefaultFont();

// A font by name: a font file (absolute or relative to the asset root), or the family name of an
// installed font. Empty when there is no such font; the caller then uses the default font.
FontFace findFontByName(const std::string& name);

} // namespace engine
