#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Holds sprites of one texture and draws them as one mesh.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    ~SpriteBatchNode() override;
    bool initWithFile(const std::string& file, unsigned capacity);
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return texture; }

    void visit(RenderQueue& queue, const AffineTransform& parentToWorld) override;

private:
    Texture2D* texture = nullptr;  // retained
};

} // namespace engine
