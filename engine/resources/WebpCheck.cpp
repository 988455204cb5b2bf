/*
 * Reads the size of a lossless WebP from its first 25 bytes and checks that the lengths it
 * declares fit the file. readWebpHeader() only recognises the format and may return sides above
 * the limit; isDecodableWebp() adds the limit and the length checks. The two functions for images
 * in general try PNG first and then WebP.
 */
#include "engine/resources/WebpCheck.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kRiffFrame = 8;      // "RIFF" and the size of what follows
constexpr std::size_t kChunkData = 20;     // "RIFF", size, "WEBP", "VP8L", the chunk's size
constexpr std::size_t kHeaderEnd = 25;     // the chunk's signature byte and its 32 bits of header
constexpr unsigned char kLosslessSignature = 0x2f;
constexpr std::uint32_t kSideBits = 14;

// Reads four bytes with no bounds check; callers make sure that at + 3 is inside the vector.
std::uint32_t littleEndianAt(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool sideWithinLimit(std::uint32_t side)
{
    return side >= 1 && side <= kLargestImageSide;
}

// The RIFF container and its one chunk both end within the file.
bool chunkWithinFile(const std::vector<unsigned char>& bytes)
{
    // Summed in 64 bits, since a declared size near 4 GiB would wrap in 32 and look small. Bytes
    // after the RIFF end are accepted.
    const std::uint64_t riffEnd = kRiffFrame + static_cast<std::uint64_t>(littleEndianAt(bytes, 4));
    const std::uint64_t chunkEnd = kChunkData + static_cast<std::uint64_t>(littleEndianAt(bytes, 16));
    return riffEnd <= bytes.size() && chunkEnd <= riffEnd;
}

} // namespace

std::optional<PngHeader> readWebpHeader(const std::vector<unsigned char>& fileBytes)
{
    if (fileBytes.size() < kHeaderEnd || std::memcmp(fileBytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&fileBytes[8], "WEBPVP8L", 8) != 0 || fileBytes[20] != kLosslessSignature)
        return std::nullopt;
    const std::uint32_t bits = littleEndianAt(fileBytes, 21);
    if (bits >> 29 != 0)  // the format's version, 0 for every lossless WebP
        return std::nullopt;
    constexpr std::uint32_t mask = (1u << kSideBits) - 1;
    PngHeader header;
    // Sides are stored less one, 14 bits each with the width lowest: a stored 639 means 640, and
    // the largest possible side is 16384.
    header.width = (bits & mask) + 1;
    header.height = (bits >> kSideBits & mask) + 1;
    return header;
}

bool isDecodableWebp(const std::vector<unsigned char>& fileBytes)
{
    const std::optional<PngHeader> header = readWebpHeader(fileBytes);
    // The header test comes first: it proves the file has 25 bytes, which chunkWithinFile() needs
    // for its reads at 4 and 16.
    return header && sideWithinLimit(header->width) && sideWithinLimit(header->height) &&
           chunkWithinFile(fileBytes);
}

std::optional<PngHeader> readImageHeader(const std::vector<unsigned char>& fileBytes)
{
    if (std::optional<PngHeader> png = readPngHeader(fileBytes))
        return png;
    return readWebpHeader(fileBytes);
}

bool isDecodableImage(const std::vector<unsigned char>& fileBytes)
{
    return isDecodablePng(fileBytes) || isDecodableWebp(fileBytes);
}

} // namespace engine
