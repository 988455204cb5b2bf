#pragma once

#include <string>

namespace picturetest {

// Two frames compared the way a player would notice: a pixel is apart when one of its colour
// channels differs by more than 24 of 255.
struct Comparison {
    bool readable = false;     // both files are PNGs of one size
    std::string problem;       // why not
    double apartFraction = 0;  // of all pixels
};

constexpr int kChannelTolerance = 24;

Comparison compareFrames(const std::string& picture, const std::string& reference);

// Writes `picture` and `reference` beside a difference picture (pixels apart in red over the
// picture, dimmed) into `directory`, named after `stem`; answers the difference picture's path.
std::string writeDifference(const std::string& picture, const std::string& reference, const std::string& directory,
                            const std::string& stem);

} // namespace picturetest
