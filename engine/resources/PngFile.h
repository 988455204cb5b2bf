#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// Saves a surface as a PNG file. The image is encoded in memory first and then written with every
// write and the close checked, so a full disk or a device such as /dev/full is a failure, not a
// file cut short. False, with one log line naming the file, when anything fails.
bool savePngFile(SDL_Surface* surface, const std::string& path);

} // namespace engine
