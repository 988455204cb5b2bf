// Image files found by fuzzing the texture cache, and the checks on a PNG made before decoding that
// keep them harmless: each once hung the load, asked for hundreds of gigabytes or leaked.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "draw_support.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/PngCheck.h"
#include "engine/resources/TextureCache.h"

using namespace engine;
using drawtest::LogCapture;

namespace {

using Bytes = std::vector<unsigned char>;

// A 4 × 1 palette PNG whose tRNS chunk claims five megabytes the file does not have. SDL2_image does
// not report the short read, so libpng parsed the same stale chunk header forever.
const Bytes kChunkPastTheEnd = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x84, 0x52, 0xe7,
    0x5e, 0x00, 0x00, 0x00, 0x0c, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00,
    0x00, 0xff, 0xff, 0xff, 0xff, 0xfb, 0x00, 0x60, 0xf6, 0x00, 0x4f, 0x00, 0x03, 0x74, 0x52, 0x4e,
    0x53, 0xff, 0x80, 0x00, 0x7f, 0x6d, 0x68, 0x78, 0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54,
    0x78, 0xda, 0x63, 0x90, 0x06, 0x00, 0x00, 0x1d, 0x00, 0x1c, 0x23, 0x7c, 0x8f, 0xac, 0x00, 0x02,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// An 82-byte BMP with rows of 2.6 million pixels: the decoder asked for 515 GB at once.
const Bytes kBmpWithHugeRows = {
    0x42, 0x4d, 0x4e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00, 0x28, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4e, 0x00, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x00,
    0x13, 0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x87, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x3c, 0x00, 0xc3, 0x78, 0x00, 0x87, 0x00,
    0x00, 0x00,
};

// Eleven bytes SDL2_image takes for an SVG; its SVG reader leaked 16 bytes on them.
const Bytes kTextTakenForSvg = {0x89, 0x49, 0x3c, 0x73, 0x76, 0x67, 0x1a, 0x49, 0x4f, 0x4e, 0x44};

class FuzzRegressionImage : public EngineFixture {
protected:
    std::string writeFile(const std::string& name, const Bytes& bytes) const
    {
        return drawtest::writeBytes(writablePath() + name, bytes);
    }

    // A real PNG of the given size from the engine's own writer, as bytes.
    Bytes encoded(int width, int height) const
    {
        const std::string path = writablePath() + "encoded.png";
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
        EXPECT_TRUE(encodePng(path, width, height, rgba));
        return FileUtils::getInstance()->readFile(path).value_or(Bytes());
    }
};

TEST_F(FuzzRegressionImage, FilesFoundByFuzzingGiveTheStandInAndOneLogLine)
{
    const struct {
        const char* name;
        const Bytes& bytes;
    } cases[] = {
        {"chunk_past_the_end.png", kChunkPastTheEnd},
        {"huge_rows.bmp", kBmpWithHugeRows},
        {"taken_for_svg.png", kTextTakenForSvg},
    };
    for (const auto& c : cases) {
        DecodedImage image;
        EXPECT_FALSE(decodeImage(c.bytes, image)) << c.name;

        LogCapture log;
        const Texture2D* texture = TextureCache::getInstance()->addImage(writeFile(c.name, c.bytes));
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_TRUE(texture->isStandIn()) << c.name;
        EXPECT_EQ(texture->getPixelsWide(), 32) << c.name;
        EXPECT_EQ(log.countContaining(c.name), 1u) << c.name;
    }
}

TEST_F(FuzzRegressionImage, SidesUpToTheLimitDecodeAndLongerOnesAreRefused)
{
    const int limit = static_cast<int>(kLargestImageSide);
    const struct {
        int width, height;
        bool decodes;
    } cases[] = {
        {limit, 1, true},
        {1, limit, true},
        {limit + 1, 1, false},
        {1, limit + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Bytes bytes = encoded(c.width, c.height);
        ASSERT_FALSE(bytes.empty());
        DecodedImage image;
        EXPECT_EQ(decodeImage(bytes, image), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(image.width, c.width);
            EXPECT_EQ(image.height, c.height);
        }
    }
}

TEST_F(FuzzRegressionImage, OnlyAWholePngWithItsHeaderFirstPassesTheCheck)
{
    const Bytes whole = encoded(3, 2);
    ASSERT_TRUE(isDecodablePng(whole));
    const std::optional<PngHeader> header = readPngHeader(whole);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 3u);
    EXPECT_EQ(header->height, 2u);

    Bytes longChunk = whole;
    longChunk[33] = 0x80;  // the length of the chunk after IHDR: beyond what PNG allows
    Bytes zeroWidth = whole;
    std::fill(zeroWidth.begin() + 16, zeroWidth.begin() + 20, 0);
    Bytes headerNotFirst = whole;
    std::copy_n("gAMA", 4, headerNotFirst.begin() + 12);
    Bytes trailingBytes = whole;
    trailingBytes.insert(trailingBytes.end(), {1, 2, 3});

    const struct {
        const char* what;
        Bytes bytes;
        bool passes;
    } cases[] = {
        {"cut inside IEND", Bytes(whole.begin(), whole.end() - 1), false},
        {"a chunk longer than PNG allows", longChunk, false},
        {"a width of 0", zeroWidth, false},
        {"another chunk before IHDR", headerNotFirst, false},
        {"the header alone", Bytes(whole.begin(), whole.begin() + 24), false},
        {"bytes after IEND, which are never read", trailingBytes, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDecodablePng(c.bytes), c.passes) << c.what;
}

} // namespace
