#include "engine/resources/FontLocator.h"

#include <algorithm>
#include <cctype>

#include <fontconfig/fontconfig.h>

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

} // namespace

FontFace findDefaultFont()
{
    FontFace face = firstMatch("sans-serif", "ja", [](FcPattern* font) { return coversLanguage(font, "ja"); });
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
    return firstMatch(name.c_str(), nullptr, [&name](FcPattern* font) { return hasFamily(font, name); });
}

} // namespace engine
