#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Layer.h"

namespace engine {
class DrawNode;
}

// A layer that draws a filled ellipse with an outline, inscribed in `ovalRect` and approximated by
// a polygon of `segments` points. The shape is built once into a draw node that the oval draws
// itself (it is not a child).
class AOval : public engine::Layer {
public:
    static constexpr unsigned kDefaultSegments = 100;

    static AOval* create(const engine::Rect& rect, unsigned segments, const engine::ColorRGBAF& fillColor,
                         float borderWidth, const engine::ColorRGBAF& borderColor);
    static AOval* create(const engine::Rect& rect, const engine::ColorRGBAF& fillColor, float borderWidth,
                         const engine::ColorRGBAF& borderColor);
    ~AOval() override;

    bool initOval(const engine::Rect& rect, unsigned segments, const engine::ColorRGBAF& fillColor,
                  float borderWidth, const engine::ColorRGBAF& borderColor);

    // Adds the ellipse in `rect`, stretched by the two scales about its centre, to `drawNode`.
    // Nothing without a draw node, with no segments, or for an invalid rectangle.
    static void drawOval(engine::DrawNode* drawNode, const engine::Rect& rect, unsigned segments, float scaleX,
                         float scaleY, const engine::ColorRGBAF& fillColor, float borderWidth,
                         const engine::ColorRGBAF& borderColor);

    const engine::Rect& getRect() const { return ovalRect; }
    unsigned getSegments() const { return segments; }
    engine::DrawNode* getOvalDrawNode() const { return ovalDrawNode; }

    void draw(engine::RenderQueue& queue, const engine::AffineTransform& nodeToWorld) override;

protected:
    AOval() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);

private:
    engine::Rect ovalRect;
    unsigned segments = kDefaultSegments;
    engine::DrawNode* ovalDrawNode = nullptr;
};
