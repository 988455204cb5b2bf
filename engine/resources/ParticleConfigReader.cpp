/*
 * Turns the XML text of a particle property list into a ParticleConfig. Control runs from reading
 * the file, through parsing the XML and walking the top-level dict in key and value pairs, to one
 * routine that dispatches each pair by key. Numbers go through a single parser and then a table of
 * setters; the texture name and the two blend factors are handled apart. Work is done on a copy of
 * the caller's config, which is written back only on success, so a failed parse changes nothing.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ParticleConfigReader.h"

namespace engine {

namespace {

// Far beyond any real effect, small enough that arithmetic on them stays finite.
constexpr double kLargestValue = 1e6;
// Applied while the value is still a float, so the cast to int in the table is always in range;
// 25000 becomes 10000 and -5 becomes 0.
constexpr int kMostParticles = 10000;
constexpr int kGlOne = 1;

using Setter = void (*)(ParticleConfig&, float);

// Ties a key to a plain function pointer, so the lambdas in the table cannot capture anything.
// Setters also normalise: any negative duration or finish size is stored as exactly -1, the marker
// described in the header, so -3 becomes -1.
struct NumberKey {
    const char* name;
    Setter set;
};

// Every numeric key of the file and where it goes. Sizes, lifespans and colours cannot be negative.
const NumberKey kNumberKeys[] = {
    {"maxParticles", [](ParticleConfig& c, float v) { c.maxParticles = static_cast<int>(std::clamp(v, 0.0f, float(kMostParticles))); }},
    {"duration", [](ParticleConfig& c, float v) { c.duration = v < 0 ? -1 : v; }},
    {"angle", [](ParticleConfig& c, float v) { c.angle = v; }},
    {"angleVariance", [](ParticleConfig& c, float v) { c.angleVariance = v; }},
    {"speed", [](ParticleConfig& c, float v) { c.speed = v; }},
    {"speedVariance", [](ParticleConfig& c, float v) { c.speedVariance = v; }},
    {"gravityx", [](ParticleConfig& c, float v) { c.gravity.x = v; }},
    {"gravityy", [](ParticleConfig& c, float v) { c.gravity.y = v; }},
    {"radialAcceleration", [](ParticleConfig& c, float v) { c.radialAcceleration = v; }},
    {"radialAccelVariance", [](ParticleConfig& c, float v) { c.radialAccelVariance = v; }},
    {"tangentialAcceleration", [](ParticleConfig& c, float v) { c.tangentialAcceleration = v; }},
    {"tangentialAccelVariance", [](ParticleConfig& c, float v) { c.tangentialAccelVariance = v; }},
    {"particleLifespan", [](ParticleConfig& c, float v) { c.lifespan = std::max(v, 0.0f); }},
    {"particleLifespanVariance", [](ParticleConfig& c, float v) { c.lifespanVariance = v; }},
    {"startParticleSize", [](ParticleConfig& c, float v) { c.startSize = std::max(v, 0.0f); }},
    {"startParticleSizeVariance", [](ParticleConfig& c, float v) { c.startSizeVariance = v; }},
    {"finishParticleSize", [](ParticleConfig& c, float v) { c.finishSize = v < 0 ? -1 : v; }},
    {"finishParticleSizeVariance", [](ParticleConfig& c, float v) { c.finishSizeVariance = v; }},
    {"startColorRed", [](ParticleConfig& c, float v) { c.startColor.r = v; }},
    {"startColorGreen", [](ParticleConfig& c, float v) { c.startColor.g = v; }},
    {"startColorBlue", [](ParticleConfig& c, float v) { c.startColor.b = v; }},
    {"startColorAlpha", [](ParticleConfig& c, float v) { c.startColor.a = v; }},
    {"startColorVarianceRed", [](ParticleConfig& c, float v) { c.startColorVariance.r = v; }},
    {"startColorVarianceGreen", [](ParticleConfig& c, float v) { c.startColorVariance.g = v; }},
    {"startColorVarianceBlue", [](ParticleConfig& c, float v) { c.startColorVariance.b = v; }},
    {"startColorVarianceAlpha", [](ParticleConfig& c, float v) { c.startColorVariance.a = v; }},
    {"finishColorRed", [](ParticleConfig& c, float v) { c.finishColor.r = v; }},
    {"finishColorGreen", [](ParticleConfig& c, float v) { c.finishColor.g = v; }},
    {"finishColorBlue", [](ParticleConfig& c, float v) { c.finishColor.b = v; }},
    {"finishColorAlpha", [](ParticleConfig& c, float v) { c.finishColor.a = v; }},
    {"finishColorVarianceRed", [](ParticleConfig& c, float v) { c.finishColorVariance.r = v; }},
    {"finishColorVarianceGreen", [](ParticleConfig& c, float v) { c.finishColorVariance.g = v; }},
    {"finishColorVarianceBlue", [](ParticleConfig& c, float v) { c.finishColorVariance.b = v; }},
    {"finishColorVarianceAlpha", [](ParticleConfig& c, float v) { c.finishColorVariance.a = v; }},
    {"rotationStart", [](ParticleConfig& c, float v) { c.rotationStart = v; }},
    {"rotationStartVariance", [](ParticleConfig& c, float v) { c.rotationStartVariance = v; }},
    {"rotationEnd", [](ParticleConfig& c, float v) { c.rotationEnd = v; }},
    {"rotationEndVariance", [](ParticleConfig& c, float v) { c.rotationEndVariance = v; }},
    {"sourcePositionVariancex", [](ParticleConfig& c, float v) { c.sourcePositionVariance.x = v; }},
    {"sourcePositionVariancey", [](ParticleConfig& c, float v) { c.sourcePositionVariance.y = v; }},
};

// A plist number (<real>, <integer>, <true/>, <false/>); false for anything else or not finite.
bool readNumber(const tinyxml2::XMLElement& value, float& number)
{
    // For booleans the element's name is the value and there is no text to read, so they are
    // settled before the text is fetched.
    const char* kind = value.Name();
    if (std::strcmp(kind, "true") == 0 || std::strcmp(kind, "false") == 0) {
        number = kind[0] == 't' ? 1.0f : 0.0f;
        return true;
    }
    // A number written as a <string> is accepted too, under the same checks as the other two.
    if (std::strcmp(kind, "real") != 0 && std::strcmp(kind, "integer") != 0 && std::strcmp(kind, "string") != 0)
        return false;
    const char* text = value.GetText();
    if (!text)
        return false;
    // When strtod finds no number it leaves `end` at the start of the text. Text such as "nan" or
    // "1e999" does parse, but to a value that is not finite, and is refused here.
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text || !std::isfinite(parsed))
        return false;
    // Whitespace after the number is allowed, anything else is not: "12 " gives 12, while "12px"
    // is refused as a whole and not read as 12.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    if (*end != '\0')
        return false;
    // Clamped as a double before narrowing, since converting a double beyond float's range is
    // undefined; 1e300 becomes 1e6.
    number = static_cast<float>(std::clamp(parsed, -kLargestValue, kLargestValue));
    return true;
}

// An empty name stays empty instead of turning into the folder's own path, and an absolute name
// ignores the folder. Otherwise "fx" and "fx/" both give "fx/a.png" for "a.png".
std::string joinPath(const std::string& folder, const std::string& file)
{
    if (file.empty() || file[0] == '/' || folder.empty())
        return file;
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

// Collects the two blend factors, which may come in either order, until the whole dict has been
// read. A negative value means that the key was not seen.
struct BlendPair {
    float source = -1, destination = -1;
};

// Stores one pair. Unknown keys and unreadable values are passed over silently, leaving the field
// as it was; when a key occurs twice, the later readable value wins.
void applyValue(const std::string& key, const tinyxml2::XMLElement& value, const std::string& folder,
                ParticleConfig& config, BlendPair& blend)
{
    if (key == "textureFileName") {
        if (std::strcmp(value.Name(), "string") == 0) {
            const char* text = value.GetText();
            // An empty <string/> has null text and clears the texture name.
            config.textureFile = joinPath(folder, text ? text : "");
        }
        return;
    }
    float number = 0;
    if (!readNumber(value, number))
        return;
    if (key == "blendFuncSource") {
        blend.source = number;
    } else if (key == "blendFuncDestination") {
        blend.destination = number;
    } else {
        for (const NumberKey& entry : kNumberKeys) {
            if (key == entry.name) {
                entry.set(config, number);
                return;
            }
        }
    }
}

} // namespace

bool parseParticleConfig(const std::string& xmlText, const std::string& folder, ParticleConfig& config)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS)
        return false;
    // Accepts a dict inside a plist or a bare dict as the root. These pointers belong to
    // `document` and are valid only while it lives.
    const tinyxml2::XMLElement* dict = nullptr;
    if (const tinyxml2::XMLElement* root = document.RootElement()) {
        if (std::strcmp(root->Name(), "plist") == 0)
            dict = root->FirstChildElement("dict");
        else if (std::strcmp(root->Name(), "dict") == 0)
            dict = root;
    }
    if (!dict)
        return false;

    // A dict is <key> then its value, repeated; a key without a value is skipped.
    ParticleConfig parsed = config;
    // Starting from the caller's values is what lets missing keys keep theirs.
    BlendPair blend;
    const tinyxml2::XMLElement* element = dict->FirstChildElement();
    while (element) {
        if (std::strcmp(element->Name(), "key") != 0) {
            element = element->NextSiblingElement();
            continue;
        }
        const char* keyText = element->GetText();
        const tinyxml2::XMLElement* value = element->NextSiblingElement();
        if (!value || std::strcmp(value->Name(), "key") == 0) {
            // The next key is looked at again as a key, not consumed as a value: in key "angle",
            // key "speed", real 60, angle is skipped and speed still gets 60.
            element = value;
            continue;
        }
        applyValue(keyText ? keyText : "", *value, folder, parsed, blend);
        element = value->NextSiblingElement();
    }

    // With neither factor present the caller's blend mode stays. Otherwise the destination
    // decides: 1 gives Additive, while 771 or a missing destination gives Alpha.
    if (blend.source >= 0 || blend.destination >= 0)
        parsed.blendMode = blend.destination == kGlOne ? BlendMode::Additive : BlendMode::Alpha;
    config = parsed;
    return true;
}

bool readParticleConfig(const std::string& fullPath, ParticleConfig& config)
{
    const auto text = FileUtils::getInstance()->readText(fullPath);
    if (!text) {
        logOnce("particles:" + fullPath, "missing particle file %s", fullPath.c_str());
        return false;
    }
    // The folder keeps its slash: "fx/a.plist" gives "fx/". A path without a slash gives an empty
    // folder, and the texture name is then used as written.
    const std::size_t slash = fullPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    if (!parseParticleConfig(*text, folder, config)) {
        logOnce("particles:" + fullPath, "%s is not a particle property list", fullPath.c_str());
        return false;
    }
    return true;
}

} // namespace engine
