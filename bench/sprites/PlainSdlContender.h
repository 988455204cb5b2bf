#pragma once

#include <memory>

#include "Contender.h"
#include "SpriteField.h"

struct SDL_Renderer;
struct SDL_Texture;

// The floor: a plain loop of SDL_RenderCopyExF calls, one sprite each, on the engine's renderer.
class PlainSdlContender : public Contender {
public:
    std::string name() const override { return "plain SDL_RenderCopyExF loop"; }
    bool setUp(const BenchTarget& target, std::size_t sprites) override;
    void frame() override;
    unsigned drawCalls() const override { return static_cast<unsigned>(field ? field->size() : 0); }
    void tearDown() override;

private:
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SpriteField> field;
};
