#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Draws its children only inside its stencil node's shape (or outside it when inverted). The stencil
// is not drawn. The clip is the stencil's bounding rectangle in screen space, so stencils should be
// unrotated rectangles (a colour layer, a draw node rectangle, a sprite).
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return stencil; }
    void setStencil(Node* stencil);      // retained
    void setInverted(bool inverted_) { inverted = inverted_; }
    bool isInverted() const { return inverted; }
    void setAlphaThreshold(float threshold) { alphaThreshold = threshold; }
    float getAlphaThreshold() const { return alphaThreshold; }

    void onEnter() override;
    void onExit() override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;

private:
    Node* stencil = nullptr;
    bool inverted = false;
    float alphaThreshold = 1;
};

} // namespace engine
