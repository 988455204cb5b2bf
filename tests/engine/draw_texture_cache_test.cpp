// Images: decoding the real PNG assets, the PNG writer, the texture cache's stand-in for files
// that are missing or broken, and pixels decoded only when first needed.
#include <cstring>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "draw_support.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;
using drawtest::DrawTest;
using drawtest::LogCapture;

namespace {

struct ManifestImage {
    std::string path;
    int width, height;
};

// assets/MANIFEST lists every image with its size: "image/x.png 90 90".
std::vector<ManifestImage> manifestImages()
{
    std::vector<ManifestImage> images;
    // The file name is appended directly, so the directory macro has to end in a separator.
    std::ifstream manifest(std::string(QUIBO_SOURCE_ASSET_DIR) + "MANIFEST");
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        ManifestImage image;
        // Lines without a path and two numbers are skipped. The length is tested before the
        // subtraction, which would otherwise wrap round for a path shorter than four characters.
        if (fields >> image.path >> image.width >> image.height && image.path.size() > 4 &&
            image.path.compare(image.path.size() - 4, 4, ".png") == 0)
            images.push_back(image);
    }
    return images;
}

using DrawTextureCache = DrawTest;

TEST_F(DrawTextureCache, EveryImageAssetDecodesToItsListedSize)
{
    const auto images = manifestImages();
    // A manifest that cannot be opened also gives an empty list, and the loop below would then
    // pass without checking anything.
    ASSERT_FALSE(images.empty()) << "assets/MANIFEST lists no image";
    for (const ManifestImage& entry : images) {
        const auto bytes = FileUtils::getInstance()->readFile(entry.path);
        ASSERT_TRUE(bytes) << entry.path;
        DecodedImage image;
        ASSERT_TRUE(decodeImage(*bytes, image)) << entry.path;
        EXPECT_EQ(image.width, entry.width) << entry.path;
        EXPECT_EQ(image.height, entry.height) << entry.path;
        // Four bytes a pixel with no padding between rows: a 90 × 90 image gives 32400 bytes.
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(entry.width * entry.height * 4)) << entry.path;
    }
}

TEST_F(DrawTextureCache, EncodedPngDecodesToTheSamePixels)
{
    testsupport::TempDir dir;
    const int w = 3, h = 2;
    // The alphas differ on purpose. The third pixel is fully transparent yet blue, so a writer or
    // decoder that multiplied colour by alpha, or dropped hidden colours, would fail the
    // comparison.
    const std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255,   0, 255, 0, 128,   0, 0, 255, 0,
        10, 20, 30, 40,   50, 60, 70, 80,   255, 255, 255, 255,
    };
    ASSERT_TRUE(encodePng(dir.file("tiny.png"), w, h, rgba));

    DecodedImage image;
    ASSERT_TRUE(decodeImage(*FileUtils::getInstance()->readFile(dir.file("tiny.png")), image));
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.rgba, rgba);

    // 3 × 2 pixels need 24 bytes, so a buffer of 5 is refused. The next call fails because the
    // directories in its path do not exist.
    EXPECT_FALSE(encodePng(dir.file("short.png"), w, h, std::vector<std::uint8_t>(5)));
    EXPECT_FALSE(encodePng(dir.path() + "no/such/dir/x.png", w, h, rgba));
}

// SDL_image hands an RGBA picture over as RGBA32 already, a picture without alpha in another
// format, converted here: both must come out as the same packed RGBA.
TEST_F(DrawTextureCache, APictureWithoutAlphaDecodesOpaqueWithItsColours)
{
    testsupport::TempDir dir;
    const int w = 3, h = 2;   // 9 bytes a row: SDL pads an RGB24 surface's rows to 12
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    const std::uint8_t colours[h][w * 3] = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {10, 20, 30, 40, 50, 60, 70, 80, 90}};
    // Rows are copied one at a time to honour the pitch. One copy of all 18 bytes would put the
    // start of the second row into the first row's padding.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch, colours[y], w * 3);
    ASSERT_EQ(IMG_SavePNG(rgb, dir.file("rgb.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rgb);

    DecodedImage image;
    ASSERT_TRUE(decodeImage(*FileUtils::getInstance()->readFile(dir.file("rgb.png")), image));
    const std::vector<std::uint8_t> expected = {
        255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,
        10, 20, 30, 255,  40, 50, 60, 255,  70, 80, 90, 255,
    };
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.rgba, expected);
}

TEST_F(DrawTextureCache, UndecodableBytesAreRefused)
{
    DecodedImage image;
    EXPECT_FALSE(decodeImage({}, image));
    EXPECT_FALSE(decodeImage({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, image));
    // A PNG signature followed by nothing.
    EXPECT_FALSE(decodeImage({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, image));
}

TEST_F(DrawTextureCache, DecodesEachFileOnce)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage("image/main_jewel_red.png");
    // The same file is asked for by its full path. Both spellings have to reach one cache entry,
    // or the size below would be 2.
    Texture2D* again = cache->addImage(FileUtils::getInstance()->fullPathForFilename("image/main_jewel_red.png"));
    EXPECT_EQ(first, again);
    EXPECT_FALSE(first->isStandIn());
    EXPECT_EQ(cache->size(), 1u);
    // isStandIn() above has already forced the decode, since it cannot answer before the file's
    // pixels have been tried. Without that call the byte count could still be 0.
    EXPECT_EQ(cache->decodedBytes(), static_cast<std::size_t>(first->getPixelsWide() * first->getPixelsHigh() * 4));
    EXPECT_EQ(cache->textureForKey("image/main_jewel_red.png"), first);

    // Draining the pool drops the temporary references to the texture, which would otherwise still
    // count as use. After the removal, first and again must not be dereferenced, so the check goes
    // through the cache's lookup.
    AutoreleasePool::shared().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("image/main_jewel_red.png"), nullptr);
}

TEST_F(DrawTextureCache, MissingOrBrokenFileGivesAStandInAndOneLogLine)
{
    testsupport::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // cache reads it.
    std::ofstream(dir.file("broken.png")) << "this is not a png";
    const std::string cases[] = {"image/draw_test_only_missing.png", dir.file("broken.png")};

    for (const std::string& file : cases) {
        // A new capture for each case empties the shared list, so lines from the previous file are
        // not counted.
        LogCapture log;
        Texture2D* texture = TextureCache::getInstance()->addImage(file);
        Texture2D* again = TextureCache::getInstance()->addImage(file);
        ASSERT_NE(texture, nullptr) << file;
        EXPECT_EQ(texture, again) << file;
        EXPECT_TRUE(texture->isStandIn()) << file;
        EXPECT_EQ(texture->getPixelsWide(), 32) << file;
        EXPECT_EQ(texture->getPixelsHigh(), 32) << file;
        // Magenta in one corner, black next to it.
        const auto& px = texture->getPixels();
        EXPECT_EQ(std::vector<std::uint8_t>(px.begin(), px.begin() + 4), (std::vector<std::uint8_t>{255, 0, 255, 255}));
        // Byte 32 is the ninth pixel of the top row (32 / 4 = 8), where the colour has already
        // changed.
        EXPECT_EQ(std::vector<std::uint8_t>(px.begin() + 32, px.begin() + 36), (std::vector<std::uint8_t>{0, 0, 0, 255}));

        const std::string name = file.substr(file.find_last_of('/') + 1);
        // The two counts work together: one line names the file, and no other line was logged.
        EXPECT_EQ(log.countContaining(name), 1u) << file;
        EXPECT_EQ(LogCapture::lines().size(), 1u) << file;
    }
}

// An added image has its size at once and its pixels when first read: the same pixels the decoder
// gives for the file.
TEST_F(DrawTextureCache, PixelsAreDecodedWhenFirstRead)
{
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("image/main_jewel_green.png");
    // Nothing may ask for pixels before these two checks, because that would end the deferral.
    EXPECT_TRUE(texture->isDeferred());
    EXPECT_EQ(cache->decodedBytes(), 0u);

    DecodedImage image;
    const auto bytes = FileUtils::getInstance()->readFile(texture->getName());
    ASSERT_TRUE(bytes && decodeImage(*bytes, image));
    EXPECT_EQ(texture->getPixelsWide(), image.width);
    EXPECT_EQ(texture->getPixelsHigh(), image.height);
    // getPixels() has to come before the last two checks: reading the pixels clears the deferred
    // state and adds their bytes to the cache's total.
    EXPECT_EQ(texture->getPixels(), image.rgba);
    EXPECT_FALSE(texture->isDeferred());
    EXPECT_EQ(cache->decodedBytes(), image.rgba.size());
}

// A file sound when added but gone or damaged by the time its pixels are needed: the texture keeps
// its size and shows the stand-in's squares, with one log line when that happens.
TEST_F(DrawTextureCache, AFileThatNoLongerDecodesShowsTheStandInAtItsSize)
{
    testsupport::TempDir dir;
    // Every byte is 128, so the magenta looked for below cannot come from the file's own pixels.
    const std::vector<std::uint8_t> grey(static_cast<std::size_t>(40 * 20 * 4), 128);
    const struct {
        const char* name;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"removed.png", [](const std::string& path) { std::remove(path.c_str()); }},
        {"overwritten.png", [](const std::string& path) { std::ofstream(path) << "not a png any more"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(encodePng(path, 40, 20, grey));
        // Made after the PNG is written and before it is added, so the empty list below shows that
        // adding a sound file logs nothing.
        LogCapture log;
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        EXPECT_TRUE(LogCapture::lines().empty());
        // The damage has to fall between adding the file and the first need for its pixels. Once
        // decoded, the texture would no longer depend on the file.
        c.damage(path);

        // This question triggers the late decode, which fails. The size stays at the 40 × 20
        // learned when the file was added, unlike the 32 × 32 of a file that was broken from the
        // start.
        EXPECT_TRUE(texture->isStandIn());
        EXPECT_EQ(texture->getPixelsWide(), 40);
        EXPECT_EQ(texture->getPixelsHigh(), 20);
        const auto& px = texture->getPixels();
        ASSERT_EQ(px.size(), grey.size());
        EXPECT_EQ(std::vector<std::uint8_t>(px.begin(), px.begin() + 4), (std::vector<std::uint8_t>{255, 0, 255, 255}));
        EXPECT_EQ(log.countContaining(c.name), 1u);
        EXPECT_EQ(LogCapture::lines().size(), 1u);
    }
}

} // namespace
