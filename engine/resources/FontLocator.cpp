#include "engine/resources/FontLocator.h"

#include <algorithm>
#include <cctype>

// A page and the Windows game have no fontconfig: their fonts are files that come with the game.
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
#define QUIBO_SHIPPED_FONTS 1
#else
#include <fontconfig/fontconfig.h>
#endif

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

namespace engine {

namespace {

std::string lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool looksLikeFontFile(const std::string& name)
{
    const std::string lower = lowercase(name);
    const auto endsWith = [&lower](const char* suffix) {
        const std::string s(suffix);
        return lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
    };
    return name.find('/') != std::string::npos || endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

#ifndef QUIBO_SHIPPED_FONTS
FontFace faceOf(FcPattern* font)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

bool isScalable(FcPattern* font)
{
    FcBool scalable = FcFalse;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

bool coversLanguage(FcPattern* font, const char* language)
{
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch || !languages)
        return false;
    return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
}

// Monospaced Japanese fonts (IPAGothic) set Latin text like a typewriter; their proportional
// siblings (IPAPGothic) read better in English.
bool isProportional(FcPattern* font)
{
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

// Serif faces (Mincho, Ming, Song) are not what a game's interface text wants.
bool isSerif(FcPattern* font)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const std::string family = name ? lowercase(reinterpret_cast<const char*>(name)) : std::string();
        for (const char* word : {"mincho", "serif", "ming", "song", "明朝"}) {
            if (family.find(word) != std::string::npos && family.find("sans") == std::string::npos)
                return true;
        }
    }
    return false;
}

bool hasFamily(FcPattern* font, const std::string& family)
{
    const std::string wanted = lowercase(family);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (name && lowercase(reinterpret_cast<const char*>(name)) == wanted)
            return true;
    }
    return false;
}

// Walks fontconfig's ranking for a family (and a language when given) and answers the first font
// that `accept` takes.
template <class Accept>
FontFace firstMatch(const char* family, const char* language, Accept accept)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FontFace found;
    FcResult result = FcResultNoMatch;
    if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < fonts->nfont && found.empty(); ++i) {
            FcPattern* font = fonts->fonts[i];
            if (isScalable(font) && accept(font))
                found = faceOf(font);
        }
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return found;
}
#endif

} // namespace

#ifdef __EMSCRIPTEN__
// A page has no fontconfig and no system fonts: its one font (IPA P Gothic, cut down to the glyphs
// the game's texts use) comes with the page's data.
FontFace findDefaultFont()
{
    return {kPageFontFile, 0};
}
#elif defined(_WIN32)
// The Windows game's fonts are in the assets' fonts/ folder, cut down to the glyphs the game's texts
// use: IPA P Gothic (Latin and Japanese; the original first, where the player has put it there), and
// DejaVu Sans where that one is missing.
FontFace findDefaultFont()
{
    FileUtils* const files = FileUtils::getInstance();
    for (const char* file : {kOriginalJapaneseFont, kShippedJapaneseFont}) {
        const std::string path = files->fullPathForFilename(file);
        if (files->isFileExist(path))
            return {path, 0};
    }
    const std::string latin = files->fullPathForFilename(kShippedLatinFont);
    if (files->isFileExist(latin)) {
        logOnce("font:no-japanese", "the game's Japanese font %s is missing; Japanese text will not show",
                files->fullPathForFilename(kShippedJapaneseFont).c_str());
        return {latin, 0};
    }
    logOnce("font:none", "the game's fonts (%s) are missing; text is not drawn",
            files->fullPathForFilename("fonts/").c_str());
    return {};
}
#else
FontFace findDefaultFont()
{
    FontFace face = firstMatch("sans-serif", "ja", [](FcPattern* font) {
        return coversLanguage(font, "ja") && isProportional(font) && !isSerif(font);
    });
    if (face.empty())
        face = firstMatch("sans-serif", "ja", [](FcPattern* font) { return coversLanguage(font, "ja"); });
    if (!face.empty())
        return face;

    face = firstMatch("DejaVu Sans", nullptr, [](FcPattern* font) { return hasFamily(font, "DejaVu Sans"); });
    if (face.empty())
        face = firstMatch("sans-serif", nullptr, [](FcPattern*) { return true; });
    if (face.empty()) {
        logOnce("font:none", "no scalable font found; text is not drawn (install fonts-ipafont-gothic)");
        return face;
    }
    logOnce("font:no-japanese", "no Japanese font found; using %s, Japanese text will not show "
            "(install fonts-ipafont-gothic)", face.path.c_str());
    return face;
}
#endif

FontFace findFontByName(const std::string& name)
{
    if (name.empty())
        return {};
    if (looksLikeFontFile(name)) {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (FileUtils::getInstance()->isFileExist(path))
            return {path, 0};
        logOnce("font:" + name, "missing font file %s; using the default font", path.c_str());
        return {};
    }
#ifdef __EMSCRIPTEN__
    return {};   // no installed fonts to find a family among
#elif defined(_WIN32)
    // The shipped fonts by their family names; Windows' own fonts are not looked for.
    const std::string family = lowercase(name);
    if (family == "dejavu sans")
        return findFontByName(kShippedLatinFont);
    if (family == "quibo gothic" || family == "ipapgothic" || family == "ipa pgothic")
        return findFontByName(kShippedJapaneseFont);
    return {};
#else
    return firstMatch(name.c_str(), nullptr, [&name](FcPattern* font) { return hasFamily(font, name); });
#endif
}

} // namespace engine

// fontconfig 2.14 loses a few hundred bytes while parsing its configuration files, once per process.
// That is not ours to fix; under LeakSanitizer (the test builds) it is suppressed so that real leaks
// still fail the run. The hook lives here because this file is linked in whenever fontconfig is used.
#if defined(__SANITIZE_ADDRESS__)
#define QUIBO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUIBO_LEAK_CHECKED 1
#endif
#endif
#ifdef QUIBO_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
