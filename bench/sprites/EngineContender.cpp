/*
 * Draws the bouncing sprites through the engine's scene graph, one director step per frame. An
 * instance without an owner builds scene, sprites and field in setUp; one with an owner takes just
 * the backend and moves the owner's objects. The owner must therefore be set up first and torn
 * down last.
 */
#include "EngineContender.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

std::string EngineContender::name() const
{
    return copyQuads ? "engine" : "engine, quads as SDL_RenderGeometry";
}

bool EngineContender::setUp(const BenchTarget& target, std::size_t count)
{
    if (!copyQuads && !target.backend->isSoftwareRenderer())
        return false;   // the choice exists on the software renderer only
    backend = target.backend;
    // False when the owner has no scene, for example when --only matches just this contender's
    // name.
    if (owner)
        return owner->scene != nullptr;
    field = std::make_unique<SpriteField>(count);

    Texture2D* texture = Texture2D::createWithPixels(SpriteField::kSpriteSize, SpriteField::kSpriteSize,
                                                     SpriteField::spritePixels(), "bench-sprite");  // autoreleased
    scene = Scene::create();
    scene->retain();
    for (std::size_t i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(field->x[i], field->y[i]);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }

    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->stepFrame(SpriteField::kStep);   // the scene is entered and its texture uploaded
    return true;
}

void EngineContender::frame()
{
    // With a shared field, a round in which both contenders draw advances the sprites by two
    // steps.
    EngineContender& drawn = owner ? *owner : *this;
    drawn.field->step();
    for (std::size_t i = 0; i < drawn.sprites.size(); ++i)
        drawn.sprites[i]->setPosition(drawn.field->x[i], drawn.field->y[i]);
    backend->setCopyAxisAlignedQuads(copyQuads);
    Director::getInstance()->stepFrame(SpriteField::kStep);
    // Copying is the resting state; the geometry choice holds for this one step.
    backend->setCopyAxisAlignedQuads(true);
}

unsigned EngineContender::drawCalls() const
{
    return backend ? backend->lastDrawCalls() : 0;
}

void EngineContender::tearDown()
{
    sprites.clear();
    if (scene) {
        // The release below gives up only this class's reference; emptying first detaches the
        // sprites even if the director still holds the scene.
        scene->removeAllChildren();
        scene->release();
    }
    scene = nullptr;
    field.reset();
}
