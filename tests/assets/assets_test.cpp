// Every asset the game names is shipped, decodes with the libraries the game uses, and has the size
// the layout is computed from.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/scene/ParticleSystem.h"

namespace {

// Holds the shipped assets against three records: the paths written in the sources, the lines of
// MANIFEST, and the sizes the layout counts on. readManifest and assetPathsNamedInCode gather the
// first two afresh for the tests that need them. Images go through the engine's decoder, sounds
// through SDL_mixer with the audio device the AssetSounds fixture opens. File names are appended
// straight to kAssetDir, so it has to end in a slash.
const std::string kAssetDir = QUIBO_SOURCE_ASSET_DIR;

struct ManifestEntry {
    int width = 0, height = 0;  // 0 for files that are not images
};

std::map<std::string, ManifestEntry> readManifest()
{
    std::map<std::string, ManifestEntry> entries;
    std::ifstream in(kAssetDir + "MANIFEST");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path;
        ManifestEntry entry;
        if (fields >> path) {
            // A line that holds only a path ends the stream here, so both sizes keep their 0.
            fields >> entry.width >> entry.height;
            entries[path] = entry;
        }
    }
    return entries;
}

// The length test comes first: for a text shorter than the suffix the subtraction would wrap round
// and compare would throw.
bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Asset paths written as string literals in the game's and the framework's sources.
std::set<std::string> assetPathsNamedInCode()
{
    // The first parent_path only takes off the final slash, the second climbs: /src/assets/
    // becomes /src/assets, then /src.
    const std::filesystem::path root = std::filesystem::path(kAssetDir).parent_path().parent_path();
    // Only a whole literal counts, from quote to quote, with one of these folders and endings. A
    // name joined at run time, like the jewels' in LayoutSizes, is not found. Group 1 is the path
    // without its quotes.
    const std::regex literal("\"((image|android|sound|particles)/[A-Za-z0-9_./-]+\\.(png|ogg|mp3|wav|plist))\"");
    std::set<std::string> paths;
    for (const char* folder : {"framework", "game", "platform"}) {
        if (!std::filesystem::exists(root / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string file = entry.path().string();
            if (!endsWith(file, ".cpp") && !endsWith(file, ".h"))
                continue;
            std::ifstream in(file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                paths.insert((*it)[1]);
        }
    }
    return paths;
}

class AssetSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The 0 keeps a driver already set in the environment; otherwise the dummy one lets the
        // test run without a sound card. SDL_Init reads the variable, so it is set first.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

} // namespace

TEST(Assets, EveryPathTheCodeNamesIsInTheManifestAndOnDisk)
{
    const auto manifest = readManifest();
    const auto named = assetPathsNamedInCode();
    // With nothing found, the loop below would pass without checking a thing.
    ASSERT_FALSE(named.empty());
    for (const auto& path : named) {
        EXPECT_TRUE(manifest.count(path)) << path << " is named in the code but not listed in assets/MANIFEST";
        EXPECT_TRUE(std::filesystem::exists(kAssetDir + path)) << path << " is missing";
    }
}

TEST(Assets, EveryImageDecodesAtItsListedSize)
{
    for (const auto& [path, entry] : readManifest()) {
        if (!endsWith(path, ".png"))
            continue;
        const auto bytes = engine::FileUtils::getInstance()->readFile(kAssetDir + path);
        ASSERT_TRUE(bytes) << path;
        engine::DecodedImage image;
        ASSERT_TRUE(engine::decodeImage(*bytes, image)) << path;
        EXPECT_EQ(image.width, entry.width) << path;
        EXPECT_EQ(image.height, entry.height) << path;
    }
}

// Sizes the layout is computed from; a generator change must not move them.
TEST(Assets, LayoutSizes)
{
    struct Case {
        const char* path;
        int width, height;
    };
    // The number strips are written as cells times cell width: select_number_room.png is 11 * 14 =
    // 154 pixels wide, with the same 14 that DigitsSideBySideReadAsOneNumber cuts it by.
    const Case cases[] = {
        {"image/main_background.png", 720, 960},
        {"image/title_background.png", 720, 960},
        {"image/select_background.png", 720, 960},
        {"image/main_cell_background.png", 500, 600},
        {"image/main_infrared_laser_vertical.png", 0, 600},
        {"image/main_infrared_laser_horizontal.png", 500, 0},
        {"image/main_robot_animation.png", 300, 100},
        {"image/main_camera_l2.png", 100, 300},
        {"image/select_menu_item_background.png", 135, 135},
        {"image/select_menu_item_lock_background.png", 135, 135},
        {"image/main_number_time.png", 13 * 30, 32},
        {"image/main_number_score.png", 15 * 18, 23},
        {"image/select_number_room.png", 11 * 14, 20},
        {"image/main_number_result_score.png", 15 * 23, 30},
        {"image/option_number.png", 10 * 27, 42},
    };
    // The sizes are compared with the manifest, not with the files;
    // EveryImageDecodesAtItsListedSize ties the manifest to the files.
    const auto manifest = readManifest();
    for (const auto& c : cases) {
        ASSERT_TRUE(manifest.count(c.path)) << c.path;
        // A 0 in the table means that this side is left free.
        if (c.width) {
            EXPECT_EQ(manifest.at(c.path).width, c.width) << c.path;
        }
        if (c.height) {
            EXPECT_EQ(manifest.at(c.path).height, c.height) << c.path;
        }
    }
    for (const char* jewel : {"cyan", "green", "purple", "red", "yellow"}) {
        const auto& entry = manifest.at(std::string("image/main_jewel_") + jewel + ".png");
        EXPECT_LE(entry.width, 100);
        EXPECT_LE(entry.height, 100);
    }
}

TEST_F(AssetSounds, EverySoundDecodes)
{
    int sounds = 0;
    for (const auto& [path, entry] : readManifest()) {
        const std::string full = kAssetDir + path;
        if (endsWith(path, ".mp3")) {
            Mix_Music* music = Mix_LoadMUS(full.c_str());
            EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
            // For a null pointer Mix_GetMusicType would answer for the music now playing, so it is
            // asked only after a successful load.
            if (music) {
                EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << path;
                Mix_FreeMusic(music);
            }
            ++sounds;
        } else if (endsWith(path, ".ogg")) {
            Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
            EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
            // Mix_LoadWAV takes other formats too, so a WAV file named .ogg would load. The first
            // four bytes settle it; a shorter file leaves zeros in magic and fails the comparison.
            std::ifstream in(full, std::ios::binary);
            char magic[4] = {};
            in.read(magic, 4);
            EXPECT_EQ(std::string(magic, 4), "OggS") << path << " is not Ogg content";
            if (chunk)
                Mix_FreeChunk(chunk);
            ++sounds;
        }
    }
    EXPECT_EQ(sounds, 7);  // six effects and the music
}

TEST(Assets, ParticleFileReadsWithItsTexture)
{
    engine::ParticleConfig config;
    ASSERT_TRUE(engine::readParticleConfig(kAssetDir + "particles/ExplodingRing.plist", config));
    EXPECT_GT(config.maxParticles, 0);
    EXPECT_GT(config.lifespan, 0);
    // textureFile is used as it comes, without kAssetDir, so the reader has to return a path that
    // can be opened as it is.
    EXPECT_TRUE(std::filesystem::exists(config.textureFile)) << config.textureFile;
}

// A number of the digit atlases reads as one number: between two digits side by side (the narrow
// "1" included, the "10" of a full volume) the blank is a sliver, never the gap of "1 0".
TEST(Assets, DigitsSideBySideReadAsOneNumber)
{
    struct Atlas {
        const char* path;
        // The character in the leftmost cell; the others follow in character order, so with '/'
        // first the digit 0 is in cell 1.
        char first;
        int glyphWidth;
        std::vector<std::string> numbers;   // as the game shows them
    };
    const Atlas atlases[] = {
        {"image/option_number.png", '0', 27, {"10"}},
        {"image/select_number_room.png", '/', 14, {"10", "12", "13", "14", "15"}},   // two narrow 1s stand apart in print too
    };
    for (const Atlas& atlas : atlases) {
        SCOPED_TRACE(atlas.path);
        const auto bytes = engine::FileUtils::getInstance()->readFile(kAssetDir + atlas.path);
        ASSERT_TRUE(bytes.has_value());
        engine::DecodedImage image;
        ASSERT_TRUE(engine::decodeImage(*bytes, image));
        const auto inked = [&](int x, int y) {
            // Four bytes a pixel, row after row, alpha last. Alpha of 64 or less counts as blank,
            // so faint edges do not close a gap.
            return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 64;
        };
        for (const std::string& number : atlas.numbers) {
            // The number's columns, glyph after glyph; which hold ink, and how tall the ink stands.
            std::vector<bool> columns;
            int top = image.height, bottom = -1;
            for (const char digit : number) {
                // In select_number_room.png '1' is 49 - 47 = 2 cells in, so it covers columns 28
                // to 41.
                const int cell = (digit - atlas.first) * atlas.glyphWidth;
                for (int x = cell; x < cell + atlas.glyphWidth; ++x) {
                    bool any = false;
                    for (int y = 0; y < image.height; ++y) {
                        if (inked(x, y)) {
                            any = true;
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                    }
                    columns.push_back(any);
                }
            }
            const auto first = std::find(columns.begin(), columns.end(), true);
            // base() of the reverse find is one past the last inked column, so the blank margins
            // at both ends of the number are left out.
            const auto last = std::find(columns.rbegin(), columns.rend(), true).base();
            int widest = 0, run = 0;
            for (auto x = first; x != last; ++x) {
                run = *x ? 0 : run + 1;
                widest = std::max(widest, run);
            }
            // The allowed gap grows with the digits, rounded down: ink 20 rows high allows 2 blank
            // columns, 19 rows only 1.
            EXPECT_LE(widest, (bottom - top + 1) / 10) << number << ": a blank of " << widest << " pixels";
        }
    }
}
