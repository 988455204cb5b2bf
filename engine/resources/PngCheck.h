#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Checks on a PNG file made before a single pixel is decoded, because the decoder trusts the file:
// - it allocates the whole image from the size in the header first, so a damaged or hostile file of
//   a few dozen bytes could ask for gigabytes;
// - SDL2_image's PNG reader ignores a short read, so a chunk that runs past the end of the file makes
//   libpng parse the same stale bytes again and again: the load never ends.
struct PngHeader {
    std::uint32_t width = 0, height = 0;
};

// The longest side the engine decodes: far above every image the game ships (at most 720 × 960)
// and within the textures every renderer takes.
constexpr std::uint32_t kLargestImageSide = 4096;

// The size from the signature and the IHDR chunk, which a PNG must start with; empty otherwise.
std::optional<PngHeader> readPngHeader(const std::vector<unsigned char>& fileBytes);

// True for a file that starts as a PNG, declares sides of 1 to kLargestImageSide pixels, and whose
// chunks (length, type, data, checksum) all lie within the file up to and including IEND.
bool isDecodablePng(const std::vector<unsigned char>& fileBytes);

} // namespace engine
