/*
 * Shades a layer by giving the four corners of one untextured quad their own colours. Drawing
 * projects each corner onto the direction, scales the results to the range 0 to 1, mixes the start
 * and end colours by that amount and tints the mix with the node's displayed colour and opacity.
 * Nothing is kept between draws, so a changed colour or direction shows the next time the layer is
 * drawn.
 */
#include <algorithm>
#include <cmath>

#include "engine/renderer/RenderQueue.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"

namespace engine {

LayerGradient* LayerGradient::create(const ColorRGBA8& start, const ColorRGBA8& end)
{
    return create(start, end, Point(0, -1));
}

LayerGradient* LayerGradient::create(const ColorRGBA8& start, const ColorRGBA8& end, const Point& direction)
{
    return createInitialised<LayerGradient>([&](LayerGradient& layer) { return layer.initWithColor(start, end, direction); });
}

bool LayerGradient::initWithColor(const ColorRGBA8& start, const ColorRGBA8& end, const Point& direction_)
{
    // The node's own colour stays white and opaque: it tints the gradient and carries the fades.
    if (!LayerColor::initWithColor(ColorRGBA8(255, 255, 255, 255)))
        return false;
    startColor = start;
    endColor = end;
    direction = direction_;
    return true;
}

namespace {

// Rounds to the nearest value: from 0 to 255 at t = 0.5 is 127.5, which becomes 128. t must lie
// within 0 and 1, or the result may not fit in a byte.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t)
{
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

// Scales a channel by by/255 and drops the fraction: 200 by 128 is 25600 / 255, so 100. The
// product is computed as an int and cannot overflow, and 255 leaves the channel as it was.
std::uint8_t tint(std::uint8_t channel, std::uint8_t by)
{
    return static_cast<std::uint8_t>(channel * by / 255);
}

} // namespace

void LayerGradient::draw(RenderQueue& queue, const AffineTransform& nodeToWorld)
{
    if (displayedOpacity == 0)
        return;
    const float w = contentSize.width, h = contentSize.height;
    // Top left, bottom left, top right, bottom right: the order in which LabelAtlas also passes
    // its corners to addQuad().
    const Point corners[4] = {Point(0, h), Point(0, 0), Point(w, h), Point(w, 0)};

    // Each corner's colour comes from where it lies along the direction: the corner furthest against
    // the direction has the start colour, the one furthest along it the end colour.
    const float length = direction.length();
    // A zero vector has no direction to normalise, so it counts as downwards.
    const Point u = length > 0 ? direction / length : Point(0, -1);
    float along[4], lowest = 0, highest = 0;
    for (int i = 0; i < 4; ++i) {
        // The dot product of the corner's offset from the centre with the unit direction. In a
        // layer 100 wide and 50 high shaded downwards, the top corners give -25 and the bottom
        // ones 25, so t below becomes 0 at the top and 1 at the bottom.
        along[i] = (corners[i].x - w / 2) * u.x + (corners[i].y - h / 2) * u.y;
        lowest = i == 0 ? along[i] : std::min(lowest, along[i]);
        highest = i == 0 ? along[i] : std::max(highest, along[i]);
    }
    const float span = highest - lowest;

    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        // A layer with no extent along the direction has a span of 0; it takes the start colour
        // instead of dividing by zero.
        const float t = span > 0 ? (along[i] - lowest) / span : 0;
        const Point p = nodeToWorld.apply(corners[i]);
        const ColorRGBA8 c(tint(mix(startColor.r, endColor.r, t), displayedColor.r),
                           tint(mix(startColor.g, endColor.g, t), displayedColor.g),
                           tint(mix(startColor.b, endColor.b, t), displayedColor.b),
                           tint(mix(startColor.a, endColor.a, t), displayedOpacity));
        vertices[i] = Vertex{p.x, p.y, c, corners[i].x > 0 ? 1.0f : 0.0f, corners[i].y > 0 ? 0.0f : 1.0f};
    }
    queue.addQuad(nullptr, BlendMode::Alpha, vertices);
}

} // namespace engine
