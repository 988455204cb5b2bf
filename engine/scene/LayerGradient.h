#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {

// A layer shaded from one colour to another along a direction (default: downwards, start at the top).
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const ColorRGBA8& start, const ColorRGBA8& end);
    static LayerGradient* create(const ColorRGBA8& start, const ColorRGBA8& end, const Point& direction);
    using LayerColor::initWithColor;   // the one-colour forms stay available
    bool initWithColor(const ColorRGBA8& start, const ColorRGBA8& end, const Point& direction);

    void setStartColor(const ColorRGB8& c) { startColor.r = c.r; startColor.g = c.g; startColor.b = c.b; }
    void setEndColor(const ColorRGB8& c) { endColor.r = c.r; endColor.g = c.g; endColor.b = c.b; }
    void setStartOpacity(std::uint8_t o) { startColor.a = o; }
    void setEndOpacity(std::uint8_t o) { endColor.a = o; }
    void setVector(const Point& direction_) { direction = direction_; }
    const ColorRGBA8& getStartColor() const { return startColor; }
    const ColorRGBA8& getEndColor() const { return endColor; }
    const Point& getVector() const { return direction; }

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    ColorRGBA8 startColor, endColor;
    Point direction{0, -1};
};

} // namespace engine
