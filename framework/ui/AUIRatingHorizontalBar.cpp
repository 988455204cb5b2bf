/*
 * Draws a rating as two parallel rows of sprites, one on and one off sprite per position, and
 * shows one of each pair by switching visibility. create() goes through initWithFileName, which
 * builds a batch node per image and fills both lists; setRating then walks the lists, and setMax
 * adds or drops pairs at the right end. After a successful init both lists hold exactly max
 * sprites, index i of each standing at the same x, and the other methods count on that. The lists
 * and batch pointers own references of their own, which the destructor gives back.
 */
#include "framework/ui/AUIRatingHorizontalBar.h"

#include <algorithm>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

AUIRatingHorizontalBar* AUIRatingHorizontalBar::create(const char* onImage, const char* offImage, int max,
                                                       float spacing)
{
    return engine::createInitialised<AUIRatingHorizontalBar>(&AUIRatingHorizontalBar::initWithFileName, onImage, offImage, max, spacing);
}

AUIRatingHorizontalBar::~AUIRatingHorizontalBar()
{
    releaseSymbols();
    engine::releaseAndClear(offBatch);
    engine::releaseAndClear(onBatch);
}

// Gives back only the references taken in addSymbol. Sprites still attached to a batch remain its
// children.
void AUIRatingHorizontalBar::releaseSymbols()
{
    for (engine::Sprite* sprite : offSprites)
        sprite->release();
    for (engine::Sprite* sprite : onSprites)
        sprite->release();
    offSprites.clear();
    onSprites.clear();
}

bool AUIRatingHorizontalBar::initWithFileName(const char* onImage, const char* offImage, int max_,
                                              float spacing_)
{
    // Written as a negated comparison so that a NaN spacing is refused along with negative ones.
    if (onImage == nullptr || offImage == nullptr || max_ < 1 || !(spacing_ >= 0))
        return false;
    spacing = spacing_;
    if (!engine::Layer::init())
        return false;

    engine::SpriteBatchNode* off = engine::SpriteBatchNode::create(offImage);
    engine::SpriteBatchNode* onb = engine::SpriteBatchNode::create(onImage);
    // Both batches must have textures before the old row is touched, since symbolSize and
    // addSymbol read them without checking.
    if (off == nullptr || onb == nullptr || off->getTexture() == nullptr || onb->getTexture() == nullptr)
        return false;
    // A second initialisation starts from an empty row.
    for (engine::SpriteBatchNode* batch : {offBatch, onBatch}) {
        if (batch != nullptr && batch->getParent() == this)
            removeChild(batch, true);
    }
    releaseSymbols();
    engine::assignRetained(offBatch, off);
    engine::assignRetained(onBatch, onb);

    // The on image's size sets the step for both rows, so an off image of another size still
    // starts at the same x.
    const engine::Size size = symbolSize();
    for (int i = 0; i < max_; ++i) {
        const float x = static_cast<float>(i) * (size.width + spacing);
        addSymbol(offBatch, offSprites, x);
        addSymbol(onBatch, onSprites, x)->setVisible(false);
    }
    // One gap fewer than symbols: 5 symbols 20 wide with spacing 5 give 100 + 20 = 120.
    const float width = static_cast<float>(max_) * size.width + static_cast<float>(max_ - 1) * spacing;
    setContentSize(engine::Size(std::max(width, 0.0f), size.height));

    addChild(onBatch, 0);
    addChild(offBatch, 0);
    max = max_;
    return true;
}

engine::Size AUIRatingHorizontalBar::symbolSize() const
{
    return onBatch->getTexture()->getContentSize();
}

engine::Sprite* AUIRatingHorizontalBar::addSymbol(engine::SpriteBatchNode* batch,
                                                  std::vector<engine::Sprite*>& list, float x)
{
    engine::Sprite* sprite = engine::Sprite::createWithTexture(batch->getTexture());
    // This reference belongs to the list and keeps its pointer valid whatever the batch does;
    // removeLastSymbols or releaseSymbols balances it.
    sprite->retain();
    // With the anchor at the lower left corner, x is the symbol's left edge, which the width sums
    // in grow and shrink rely on.
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setPosition(engine::Point(x, 0));
    list.push_back(sprite);
    batch->addChild(sprite);
    return sprite;
}

bool AUIRatingHorizontalBar::setRating(int rating)
{
    if (rating < 0 || rating > max)
        return false;
    // Both lists are set at every position, which also reveals pairs that grow left hidden.
    for (int i = 0; i < max; ++i) {
        const bool lit = i < rating;
        onSprites[static_cast<std::size_t>(i)]->setVisible(lit);
        offSprites[static_cast<std::size_t>(i)]->setVisible(!lit);
    }
    return true;
}

bool AUIRatingHorizontalBar::setMax(int newMax)
{
    if (newMax == max)
        return true;
    if (newMax < 1)
        return false;
    if (newMax > max)
        grow(newMax);
    else
        shrink(newMax);
    // Stored last because grow and shrink still need the old count.
    max = newMax;
    return true;
}

void AUIRatingHorizontalBar::grow(int newMax)
{
    const engine::Size size = symbolSize();
    const float step = size.width + spacing;
    float x = onSprites.back()->getPositionX() + step;
    for (int i = max; i < newMax; ++i) {
        addSymbol(onBatch, onSprites, x)->setVisible(false);
        addSymbol(offBatch, offSprites, x)->setVisible(false);
        x += step;
    }
    // x is now one step past the last symbol. From 3 to 5 symbols 20 wide with spacing 5, new ones
    // stand at 75 and 100, x ends at 125 and the width is 120.
    setContentSize(engine::Size(x - spacing, size.height));
}

void AUIRatingHorizontalBar::shrink(int newMax)
{
    // The first removed position is where the row now ends.
    const float cut = onSprites[static_cast<std::size_t>(newMax)]->getPositionX();
    // The cut was read first because this removes the sprite it came from. From 5 to 3 in the same
    // row, the cut is 75 and the new width 70.
    removeLastSymbols(offBatch, offSprites, max - newMax);
    removeLastSymbols(onBatch, onSprites, max - newMax);
    setContentSize(engine::Size(cut - spacing, symbolSize().height));
}

void AUIRatingHorizontalBar::removeLastSymbols(engine::SpriteBatchNode* batch,
                                               std::vector<engine::Sprite*>& list, int count)
{
    for (int i = 0; i < count && !list.empty(); ++i) {
        engine::Sprite* sprite = list.back();
        // Detached while the list's own reference still holds the sprite, then released.
        batch->removeChild(sprite, true);
        sprite->release();
        list.pop_back();
    }
}
