#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}

// A row of `max` identical symbols of which the first n show the on image and the rest the off
// image: star ratings and the lamps that count lost lives. The rating is not stored; it is what the
// sprites show. Symbols are laid out from the on image's size, left to right, `spacing` apart.
class AUIRatingHorizontalBar : public engine::Layer {
public:
    static AUIRatingHorizontalBar* create(const char* onImage, const char* offImage, int max, float spacing);
    ~AUIRatingHorizontalBar() override;

    virtual bool initWithFileName(const char* onImage, const char* offImage, int max, float spacing);

    // Shows the on image at positions 0 .. rating - 1 and the off image at the others. A rating below
    // 0 or above max answers false and changes nothing.
    bool setRating(int rating);
    // Changes the number of positions. New positions show nothing until the next setRating; the
    // remaining ones keep what they show when the bar shrinks. Below 1 answers false.
    bool setMax(int max);

    int getMax() const { return max; }
    float getSpacing() const { return spacing; }
    const std::vector<engine::Sprite*>& getOnSprites() const { return onSprites; }
    const std::vector<engine::Sprite*>& getOffSprites() const { return offSprites; }

protected:
    AUIRatingHorizontalBar() = default;
    template <class T, class Init, class... Args>
    friend T* engine::createInitialised(Init&& initialise, Args&&... args);

private:
    engine::Size symbolSize() const;
    engine::Sprite* addSymbol(engine::SpriteBatchNode* batch, std::vector<engine::Sprite*>& list, float x);
    static void removeLastSymbols(engine::SpriteBatchNode* batch, std::vector<engine::Sprite*>& list,
                                  int count);
    void grow(int newMax);
    void shrink(int newMax);
    void releaseSymbols();

    engine::SpriteBatchNode* offBatch = nullptr;
    engine::SpriteBatchNode* onBatch = nullptr;
    std::vector<engine::Sprite*> offSprites;
    std::vector<engine::Sprite*> onSprites;
    int max = 1;
    float spacing = 0;
};
