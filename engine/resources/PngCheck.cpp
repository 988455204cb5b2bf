/*
 * Checks the structure of a PNG held in memory without decompressing any pixels. The header is
 * read first, then its sides are checked, and last the chunks are walked to IEND; this order
 * matters because the later steps rely on the size check made by the first.
 */
#include "engine/resources/PngCheck.h"

#include <cstring>

namespace engine {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 8 + 4 + 4 + 4 + 4 bytes.
constexpr std::size_t kHeaderEnd = 24;  // signature, IHDR length and type, width, height
constexpr std::uint32_t kIhdrLength = 13;
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around the data
constexpr std::uint32_t kLongestChunk = 0x7fffffff;

// The caller must ensure that four bytes exist from `at`. Each byte is widened to unsigned before
// shifting, so a high top byte cannot overflow a signed int.
std::uint32_t bigEndianAt(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

bool sideWithinLimit(std::uint32_t side)
{
    return side >= 1 && side <= kLargestImageSide;
}

// Walks the chunks from the first one on; true when IEND is reached without leaving the file.
bool chunksEndWithinFile(const std::vector<unsigned char>& bytes)
{
    // `at` never passes the end, so the subtractions below cannot wrap. Lengths are compared with
    // what remains rather than added to `at` first. In a 45-byte file, IHDR at 8 has length 13,
    // within 37 - 12 = 25; the next chunk starts at 33, where an empty IEND fits exactly.
    std::size_t at = sizeof kSignature;
    while (bytes.size() - at >= kChunkFrame) {
        const std::uint32_t length = bigEndianAt(bytes, at);
        if (length > kLongestChunk || length > bytes.size() - at - kChunkFrame)
            return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0)
            return true;
        at += kChunkFrame + length;
    }
    return false;
}

} // namespace

std::optional<PngHeader> readPngHeader(const std::vector<unsigned char>& fileBytes)
{
    if (fileBytes.size() < kHeaderEnd || std::memcmp(fileBytes.data(), kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    if (bigEndianAt(fileBytes, 8) != kIhdrLength || std::memcmp(&fileBytes[12], "IHDR", 4) != 0)
        return std::nullopt;
    // The sides are returned as stored, even zero or huge; limiting them is left to
    // isDecodablePng.
    PngHeader header;
    header.width = bigEndianAt(fileBytes, 16);
    header.height = bigEndianAt(fileBytes, 20);
    return header;
}

bool isDecodablePng(const std::vector<unsigned char>& fileBytes)
{
    const std::optional<PngHeader> header = readPngHeader(fileBytes);
    return header && sideWithinLimit(header->width) && sideWithinLimit(header->height) &&
           chunksEndWithinFile(fileBytes);
}

} // namespace engine
