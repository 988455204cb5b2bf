// Image loading (PNG, lossless WebP and whatever else SDL_image reads) through the texture cache: the input is written to a file and added to the cache,
// and decoded directly as well. A PNG's chunk checksums are recomputed first, so that mutations reach
// the decoder instead of stopping at the checksum test. A decoded image has a positive size and
// exactly width × height × 4 bytes and no side beyond the engine's limit; anything else gives the
// 32 × 32 stand-in, never a null or a crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "FuzzSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/renderer/Texture2D.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/PngCheck.h"
#include "engine/resources/WebpCheck.h"
#include "engine/resources/TextureCache.h"

namespace {

using fuzzsupport::require;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kStandInSize = 32;

std::uint32_t readBigEndian(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

void writeBigEndian(unsigned char* p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// Each complete chunk (length, type, data, CRC over type and data) gets its correct CRC.
void fixChunkChecksums(std::vector<unsigned char>& bytes)
{
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return;
    std::size_t at = sizeof kPngSignature;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = readBigEndian(&bytes[at]);
        if (length > bytes.size() - at - 12)
            return;
        unsigned char* typeAndData = &bytes[at + 4];
        const uLong crc = crc32(0L, typeAndData, static_cast<uInt>(length + 4));
        writeBigEndian(typeAndData + 4 + length, static_cast<std::uint32_t>(crc));
        at += 12 + length;
    }
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(file), "the image file can be written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool silenced = (fuzzsupport::silenceEngineLog(), true);
    (void)silenced;
    static const std::string path = fuzzsupport::scratchDirectory() + "image.png";

    std::vector<unsigned char> bytes(data, data + size);
    fixChunkChecksums(bytes);

    engine::DecodedImage image;
    const bool decoded = engine::decodeImage(bytes, image);
    if (decoded) {
        require(image.width > 0 && image.height > 0, "a decoded image has a positive size");
        require(image.width <= static_cast<int>(engine::kLargestImageSide) &&
                    image.height <= static_cast<int>(engine::kLargestImageSide),
                "no decoded side is beyond the largest the engine takes");
        require(image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                "a decoded image has four bytes a pixel");
    }

    writeFile(path, bytes);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const engine::Texture2D* texture = cache->addImage(path);
    require(texture != nullptr, "the cache never answers null");
    require(texture->isStandIn() == !decoded, "a stand-in exactly when the file does not decode");
    // A file sound in structure is taken at its header's size before its pixels are decoded, and
    // keeps that size if they then fail; any other broken file gets the 32-pixel stand-in.
    const std::optional<engine::PngHeader> header = engine::readImageHeader(bytes);
    const bool sized = decoded || (header && engine::isDecodableImage(bytes));
    const int expectedWidth = decoded ? image.width : sized ? static_cast<int>(header->width) : kStandInSize;
    const int expectedHeight = decoded ? image.height : sized ? static_cast<int>(header->height) : kStandInSize;
    require(texture->getPixelsWide() == expectedWidth && texture->getPixelsHigh() == expectedHeight,
            "the texture has the decoded size, the declared one, or the stand-in's");
    require(texture->getPixels().size() == static_cast<std::size_t>(expectedWidth) * static_cast<std::size_t>(expectedHeight) * 4,
            "the texture keeps four bytes a pixel");
    cache->removeTextureForKey(path);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
