#include "engine/scene/SpriteBatchNode.h"

#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

SpriteBatchNode::~SpriteBatchNode()
{
    releaseAndClear(texture);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    return createInitialised<SpriteBatchNode>(&SpriteBatchNode::initWithFile, file, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    return createInitialised<SpriteBatchNode>(&SpriteBatchNode::initWithTexture, texture, capacity);
}

bool SpriteBatchNode::initWithFile(const std::string& file, unsigned capacity)
{
    return initWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture_, unsigned capacity)
{
    if (!texture_ || !Node::init())
        return false;
    assignRetained(texture, texture_);
    children.reserve(capacity);
    return true;
}

// The batch draws nothing itself. Its children are sprites of its texture, visited back to back with
// nothing in between, so the render queue merges their quads into one command (one mesh).
void SpriteBatchNode::visit(RenderQueue& queue, const AffineTransform& parentToWorld)
{
    if (!visible)
        return;
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    for (Node* child : getChildren())
        child->visit(queue, toWorld);
}

} // namespace engine
