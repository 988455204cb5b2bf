/*
 * Declares a timer bar whose filling is a gradient, leaving the run itself to the base class.
 */
#pragma once

#include "framework/ui/AUIHorizontalBar.h"

// The timer bar filled with a colour gradient from `start` to `end` along `direction`.
class AUIHorizontalGradientBar : public AUIHorizontalBar {
public:
    using AUIHorizontalBar::initWithColor;

    static AUIHorizontalGradientBar* create(const engine::Size& size, const engine::ColorRGBA8& start,
                                            const engine::ColorRGBA8& end, const engine::Point& direction);

    // `gradientDirection` only orients the colours; which end of the bar stays in place is set
    // separately with setAnimationDirection.
    bool initWithColor(const engine::Size& size, const engine::ColorRGBA8& start, const engine::ColorRGBA8& end,
                       const engine::Point& gradientDirection);

protected:
    AUIHorizontalGradientBar() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);
};
