#pragma once

#include <memory>
#include <vector>

#include "Contender.h"
#include "SpriteField.h"

namespace engine {
class Scene;
class Sprite;
class SdlBackend;
}

// Our engine: N Sprite nodes of one texture in a scene, moved through setPosition and drawn by a whole
// director frame (actions and scheduler, scene-graph walk, RenderQueue, SDL backend, present).
// `copyQuads` picks the software renderer's way of drawing quads (one copy each, or SDL_RenderGeometry);
// a contender made with `sharesSceneOf` draws the other one's scene (one scene runs at a time).
class EngineContender : public Contender {
public:
    explicit EngineContender(bool copyQuads_, EngineContender* sharesSceneOf = nullptr)
        : copyQuads(copyQuads_), owner(sharesSceneOf) {}
    std::string name() const override;
    bool setUp(const BenchTarget& target, std::size_t sprites) override;
    void frame() override;
    unsigned drawCalls() const override;
    void tearDown() override;

private:
    bool copyQuads;
    EngineContender* owner;                      // null: this one builds the scene
    engine::SdlBackend* backend = nullptr;
    engine::Scene* scene = nullptr;              // retained
    std::vector<engine::Sprite*> sprites;        // owned by the scene
    std::unique_ptr<SpriteField> field;
};
