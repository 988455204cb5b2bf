/*
 * Builds a bar whose fill is a gradient layer, with the size checked before the layer is made.
 */
#include "framework/AUIHorizontalGradientBar.h"

#include "framework/A.h"

AUIHorizontalGradientBar* AUIHorizontalGradientBar::create(const engine::Size& size, const engine::ColorRGBA8& start,
                                                           const engine::ColorRGBA8& end,
                                                           const engine::Point& direction)
{
    AUIHorizontalGradientBar* bar = new AUIHorizontalGradientBar();
    // The bar joins the autorelease pool only after it has been initialised, so a refused one must
    // be deleted here; the caller gets null.
    if (!bar->initWithColor(size, start, end, direction)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool AUIHorizontalGradientBar::initWithColor(const engine::Size& size, const engine::ColorRGBA8& start,
                                             const engine::ColorRGBA8& end, const engine::Point& gradientDirection)
{
    if (A::isInvalidSize(size))
        return false;
    return initWithBarLayer(size, engine::LayerGradient::create(start, end, gradientDirection));
}
