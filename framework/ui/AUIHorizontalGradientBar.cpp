/*
 * Builds the timer bar with a gradient layer as its filling. Only the creation of that layer
 * differs; clipping, timing and direction of emptying all come from the base class through
 * initWithBarLayer.
 */
#include "framework/ui/AUIHorizontalGradientBar.h"

#include "framework/app/A.h"
#include "engine/scene/LayerGradient.h"

AUIHorizontalGradientBar* AUIHorizontalGradientBar::create(const engine::Size& size, const engine::ColorRGBA8& start,
                                                           const engine::ColorRGBA8& end,
                                                           const engine::Point& direction)
{
    return engine::createInitialised<AUIHorizontalGradientBar>([&](AUIHorizontalGradientBar& bar) { return bar.initWithColor(size, start, end, direction); });
}

bool AUIHorizontalGradientBar::initWithColor(const engine::Size& size, const engine::ColorRGBA8& start,
                                             const engine::ColorRGBA8& end, const engine::Point& gradientDirection)
{
    if (A::isInvalidSize(size))
        return false;
    // A null gradient layer is turned down by initWithBarLayer, so creation needs no check here.
    return initWithBarLayer(size, engine::LayerGradient::create(start, end, gradientDirection));
}
