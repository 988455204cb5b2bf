#pragma once

#include <optional>

namespace engine {
class UserDefault;
}

namespace desktop {

// The window's size (in pixels, as a window, not full screen) and whether it was full screen, kept
// with the settings between runs.
struct WindowPlacement {
    static constexpr int kMinimumWidth = 360;    // half the 720 x 960 design size: below it the
    static constexpr int kMinimumHeight = 480;   // texts cannot be read

    int width = 540;
    int height = 720;
    bool fullScreen = false;

    // The size grown, keeping its shape, until both sides reach the minimum.
    WindowPlacement atLeastMinimum() const;
    // The size shrunk, keeping its shape, until it fits a screen of width x height (never below the
    // minimum: a screen smaller than that gets the minimum).
    WindowPlacement within(int screenWidth, int screenHeight) const;

    // What the settings hold; empty when they hold no size or one out of range.
    static std::optional<WindowPlacement> load(const engine::UserDefault& settings);
    void store(engine::UserDefault& settings) const;
};

} // namespace desktop
