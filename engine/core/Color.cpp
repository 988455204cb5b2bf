/*
 * Defines the named colours and turns float channels into bytes, clamping what lies outside 0..1.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

const ColorRGB8 ColorRGB8::WHITE{255, 255, 255};
const ColorRGB8 ColorRGB8::BLACK{0, 0, 0};
const ColorRGB8 ColorRGB8::RED{255, 0, 0};
const ColorRGB8 ColorRGB8::GREEN{0, 255, 0};
const ColorRGB8 ColorRGB8::BLUE{0, 0, 255};
const ColorRGB8 ColorRGB8::YELLOW{255, 255, 0};

namespace {

std::uint8_t toByte(float channel)
{
    if (!(channel > 0))  // also NaN
        return 0;
    // The cap comes before the scaling, so the result fits a byte; 0.5 gives 127.5, which lround
    // takes to 128.
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255));
}

} // namespace

ColorRGBA8 ColorRGBAF::toRGBA8() const
{
    return ColorRGBA8(toByte(r), toByte(g), toByte(b), toByte(a));
}

} // namespace engine
