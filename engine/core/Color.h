/*
 * Colour values compared channel by channel as bytes, or held as floats until toRGBA8 turns them
 * into bytes. A default-constructed colour is white, and opaque where it has an alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct ColorRGB8 {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr ColorRGB8() = default;
    constexpr ColorRGB8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const ColorRGB8& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const ColorRGB8& o) const { return !(*this == o); }

    // Defined in Color.cpp, since the type is incomplete inside its own body. The constexpr
    // constructor makes them constant-initialised, so static initialisers in other files can read
    // them.
    static const ColorRGB8 WHITE, BLACK, RED, GREEN, BLUE, YELLOW;
};

struct ColorRGBA8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr ColorRGBA8() = default;
    constexpr ColorRGBA8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Adds an alpha to an opaque colour; r, g and b are not multiplied by it.
    constexpr ColorRGBA8(const ColorRGB8& c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const ColorRGBA8& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const ColorRGBA8& o) const { return !(*this == o); }
};

// Colour with float channels 0..1, used by draw nodes and particles.
struct ColorRGBAF {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr ColorRGBAF() = default;
    constexpr ColorRGBAF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    ColorRGBA8 toRGBA8() const;
};

} // namespace engine
