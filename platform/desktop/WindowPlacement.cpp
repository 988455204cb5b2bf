/*
 * Window sizes are fitted here before a window opens and kept between runs as three float
 * settings. DesktopSide loads a size, grows it with atLeastMinimum() and shrinks it with within();
 * on closing it grows the size again before storing it. Both fits work on copies, and within()
 * ends in atLeastMinimum(), so the minimum wins over a small screen.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/app/UserDefault.h"

namespace desktop {

namespace {

constexpr const char* kWidthKey = "desktop.window.width";
constexpr const char* kHeightKey = "desktop.window.height";
constexpr const char* kFullScreenKey = "desktop.window.fullscreen";
constexpr float kMaximumSide = 8192;

} // namespace

WindowPlacement WindowPlacement::atLeastMinimum() const
{
    WindowPlacement grown = *this;
    // Both sides must be above zero, as they divide. 300 x 600 gives max(1, 1.2, 0.8) = 1.2, so
    // 360 x 720.
    const double scale = std::max({1.0, static_cast<double>(kMinimumWidth) / width,
                                   static_cast<double>(kMinimumHeight) / height});
    grown.width = std::max(kMinimumWidth, static_cast<int>(std::ceil(width * scale)));
    grown.height = std::max(kMinimumHeight, static_cast<int>(std::ceil(height * scale)));
    return grown;
}

WindowPlacement WindowPlacement::within(int screenWidth, int screenHeight) const
{
    if (screenWidth <= 0 || screenHeight <= 0 || (width <= screenWidth && height <= screenHeight))
        return *this;
    WindowPlacement fitted = *this;
    // The tighter side decides: 1080 x 1440 on 1000 x 720 scales by 0.5 to 540 x 720.
    const double scale = std::min(static_cast<double>(screenWidth) / width, static_cast<double>(screenHeight) / height);
    // At least 1, because atLeastMinimum() divides by both sides.
    fitted.width = std::max(1, static_cast<int>(std::floor(width * scale)));
    fitted.height = std::max(1, static_cast<int>(std::floor(height * scale)));
    return fitted.atLeastMinimum();
}

std::optional<WindowPlacement> WindowPlacement::load(const engine::UserDefault& settings)
{
    if (!settings.hasKey(kWidthKey) || !settings.hasKey(kHeightKey))
        return std::nullopt;
    const float width = settings.getFloatForKey(kWidthKey, 0);
    const float height = settings.getFloatForKey(kHeightKey, 0);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!(width >= kMinimumWidth && width <= kMaximumSide && height >= kMinimumHeight && height <= kMaximumSide))
        return std::nullopt;
    WindowPlacement placement;
    placement.width = static_cast<int>(width);
    placement.height = static_cast<int>(height);
    placement.fullScreen = settings.getFloatForKey(kFullScreenKey, 0) != 0;
    return placement;
}

void WindowPlacement::store(engine::UserDefault& settings) const
{
    settings.setFloatForKey(kWidthKey, static_cast<float>(width));
    settings.setFloatForKey(kHeightKey, static_cast<float>(height));
    settings.setFloatForKey(kFullScreenKey, fullScreen ? 1 : 0);
}

} // namespace desktop
