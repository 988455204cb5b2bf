#pragma once

#include <optional>
#include <vector>

#include "engine/resources/PngCheck.h"

namespace engine {

// The same checks as for a PNG, made on a lossless WebP (a RIFF file holding one VP8L chunk: the form
// the browser's build ships its art in) before a single pixel is decoded: the size comes from the
// chunk's header, and the file must hold the whole chunk it declares.

// The size from a lossless WebP's header; empty for anything else (a lossy or extended WebP included).
std::optional<PngHeader> readWebpHeader(const std::vector<unsigned char>& fileBytes);

// True for a lossless WebP that declares sides of 1 to kLargestImageSide pixels and whose RIFF
// container and VP8L chunk lie within the file.
bool isDecodableWebp(const std::vector<unsigned char>& fileBytes);

// A PNG's or a lossless WebP's size, whichever the file is; empty for anything else.
std::optional<PngHeader> readImageHeader(const std::vector<unsigned char>& fileBytes);

// isDecodablePng or isDecodableWebp.
bool isDecodableImage(const std::vector<unsigned char>& fileBytes);

} // namespace engine
