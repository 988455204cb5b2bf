#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (alpha is the node's opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const ColorRGBA8& color);
    static LayerColor* create(const ColorRGBA8& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const ColorRGBA8& color);
    virtual bool initWithColor(const ColorRGBA8& color, float width, float height);
    void changeWidthAndHeight(float width, float height);

    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;
};

} // namespace engine
