// Lossless WebP, the form the browser's build ships its art in: a real file decodes to exactly its
// pixels (alpha and the colour under a transparent pixel included) and loads as a texture; a damaged
// or unexpected one is refused before decoding and gives the stand-in.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "draw_support.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/WebpCheck.h"

using namespace engine;
using drawtest::LogCapture;

namespace {

using Bytes = std::vector<unsigned char>;

// A 4 × 1 picture from cwebp -lossless -exact: red, half-transparent green, a transparent pixel that
// keeps its blue, and an opaque dark blue-grey.
const Bytes kPixels = {0xff, 0x00, 0x00, 0xff, 0x00, 0xff, 0x00, 0x80,
                       0x00, 0x00, 0xff, 0x00, 0x10, 0x20, 0x30, 0xff};
const Bytes kLossless = {
    0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c,
    0x23, 0x00, 0x00, 0x00, 0x2f, 0x03, 0x00, 0x00, 0x10, 0x10, 0x08, 0x24, 0xa1, 0xec, 0x2f, 0xb9,
    0x86, 0x40, 0x20, 0x09, 0x61, 0x7f, 0xd9, 0x05, 0x02, 0x49, 0x48, 0xfb, 0xcb, 0x2d, 0x20, 0x28,
    0x4c, 0xf7, 0xbc, 0x30, 0x33, 0x57, 0x01, 0x00,
};

class WebpImage : public EngineFixture {
protected:
    std::string writeFile(const std::string& name, const Bytes& bytes) const
    {
        return drawtest::writeBytes(writablePath() + name, bytes);
    }
};

TEST_F(WebpImage, ALosslessFileDecodesToItsExactPixelsAndLoadsAsATexture)
{
    const std::optional<PngHeader> header = readImageHeader(kLossless);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 4u);
    EXPECT_EQ(header->height, 1u);

    DecodedImage image;
    ASSERT_TRUE(decodeImage(kLossless, image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.rgba, kPixels);

    // Named as the asset it stands for: the engine goes by what the file holds.
    Texture2D* texture = TextureCache::getInstance()->addImage(writeFile("packed.png", kLossless));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isStandIn());
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 1);
}

TEST_F(WebpImage, OnlyAWholeLosslessFileOfATextureSizePassesTheCheck)
{
    auto changed = [](std::size_t at, unsigned char value) {
        Bytes bytes = kLossless;
        bytes[at] = value;
        return bytes;
    };
    Bytes lossy = kLossless;
    lossy[15] = ' ';  // "VP8 ": the lossy form, which the game never ships
    Bytes wide = kLossless;  // width bits 4096: a side of 4097
    wide[21] = 0x00;
    wide[22] = 0x10;
    wide[23] = 0x00;
    Bytes trailing = kLossless;
    trailing.insert(trailing.end(), {1, 2, 3});

    const struct {
        const char* what;
        Bytes bytes;
        bool passes;
    } cases[] = {
        {"the whole file", kLossless, true},
        {"bytes after the RIFF container, which are never read", trailing, true},
        {"cut by one byte", Bytes(kLossless.begin(), kLossless.end() - 1), false},
        {"a chunk longer than its container", changed(16, 0x30), false},
        {"a container longer than the file", changed(4, 0x40), false},
        {"a lossy chunk", lossy, false},
        {"a wrong signature byte", changed(20, 0x2e), false},
        {"a version other than 0", changed(24, 0x30), false},
        {"a side beyond the limit", wide, false},
        {"the header alone", Bytes(kLossless.begin(), kLossless.begin() + 25), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDecodableWebp(c.bytes), c.passes) << c.what;
        EXPECT_EQ(isDecodableImage(c.bytes), c.passes) << c.what;
    }
}

TEST_F(WebpImage, ADamagedFileGivesTheStandInAndOneLogLine)
{
    const std::string path = writeFile("cut.png", Bytes(kLossless.begin(), kLossless.end() - 4));
    LogCapture log;
    const Texture2D* texture = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isStandIn());
    EXPECT_EQ(log.countContaining("cut.png"), 1u);
}

} // namespace
