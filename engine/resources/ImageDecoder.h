#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// PNG or lossless WebP from memory into RGBA. Answers false on anything it cannot read, on other formats,
// on images with a side beyond kLargestImageSide and on files whose chunks run past their end (see
// PngCheck.h and WebpCheck.h).
bool decodeImage(const std::vector<unsigned char>& fileBytes, DecodedImage& image);
bool encodePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine
