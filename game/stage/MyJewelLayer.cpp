/*
 * Keeps a room's jewels and traps, turns each touch into a catch, a miss or a taken jewel, and
 * reports the result to the stage layer. The cell manager decides what a touched cell holds, while
 * the sprite array and the sprite map hold what is drawn, so the three have to change together. A
 * taken jewel is only faded, which lets initialize bring the same board back for another attempt;
 * clearAllJewels really discards it. init must have succeeded before jewels are added, because the
 * sprite batches hang on the holders it creates.
 */
#include "game/stage/MyJewelLayer.h"

#include <cstdint>

#include "engine/actions/Sequence.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/GameEvents.h"
#include "game/stage/IJewelLayerListener.h"
#include "game/trap/MyTrapProtocol.h"

namespace {

// Ties a colour's image to the tag its sprites carry; the tag is what listeners receive when a
// jewel is taken.
struct JewelColour {
    const char* image;
    int tag;
};

// In the order of jewelFunctions: cyan, green, purple, red, yellow.
constexpr JewelColour kColours[5] = {
    {"image/main_jewel_cyan.png", MyJewelLayer::JEWEL_TAG_CYAN},
    {"image/main_jewel_green.png", MyJewelLayer::JEWEL_TAG_GREEN},
    {"image/main_jewel_purple.png", MyJewelLayer::JEWEL_TAG_PURPLE},
    {"image/main_jewel_red.png", MyJewelLayer::JEWEL_TAG_RED},
    {"image/main_jewel_yellow.png", MyJewelLayer::JEWEL_TAG_YELLOW},
};

constexpr const char* kSparkleFile = "particles/ExplodingRing.plist";
constexpr const char* kSparkleTexture = "image/main_particle_star.png";
constexpr float kSparkleFallbackSeconds = 0.1f;   // as long as the sparkle file's own burst
constexpr const char* kSoundCaught = "sound/alarm01.ogg";
constexpr const char* kSoundMiss = "sound/fm015_a.ogg";
constexpr const char* kSoundJewel = "sound/coin06.ogg";

// The stage layer shows the points this far above the taken jewel.
constexpr float kScoreRise = 55;

// Reduces a random draw to an index below count: a draw of 13 with count 5 gives 3. count must not
// be zero, since the remainder would be undefined.
std::uint32_t drawBelow(std::size_t count)
{
    return static_cast<std::uint32_t>(engine::genrand_int31()) % static_cast<std::uint32_t>(count);
}

} // namespace

MyJewelLayer* MyJewelLayer::create(IJewelLayerListener* stageLayer)
{
    return engine::createAutoreleased<MyJewelLayer>(stageLayer);
}

MyJewelLayer::MyJewelLayer()
    : jewelFunctions{&MyJewelLayer::addJewelCyan, &MyJewelLayer::addJewelGreen, &MyJewelLayer::addJewelPurple,
                     &MyJewelLayer::addJewelRed, &MyJewelLayer::addJewelYellow},
      cellManager(board::kColumns, board::kRows)
{
}

MyJewelLayer::~MyJewelLayer()
{
    // The array and the map each own a reference to a sprite, so both have to be emptied for the
    // counts to balance.
    clearJewelSpriteArray(false);
    clearJewelSpriteMap(false);
    for (MyTrapProtocol* trap : trapList)
        MyTrapProtocol::toNode(trap)->release();
    trapList.clear();
    engine::releaseAndClear(jewelHolder);
    engine::releaseAndClear(trapHolder);
    for (engine::SpriteBatchNode*& batch : jewelBatches)
        engine::releaseAndClear(batch);
    engine::releaseAndClear(verticalLaserBatch);
    engine::releaseAndClear(horizontalLaserBatch);
    engine::releaseAndClear(cameraBatch);
    engine::releaseAndClear(sparkle);
}

bool MyJewelLayer::init(IJewelLayerListener* stageLayer_)
{
    if (!Layer::init())
        return false;
    // Stored without a retain, so the listener has to stay alive for as long as this layer can
    // call it.
    stageLayer = stageLayer_;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    jewelHolder = engine::Layer::create();
    trapHolder = engine::Layer::create();
    if (!jewelHolder || !trapHolder)
        return false;
    for (engine::Layer* holder : {jewelHolder, trapHolder}) {
        holder->retain();
        holder->setContentSize(window);
        holder->setPosition(0, 0);
    }
    // Traps draw above jewels and the sparkle above both, matching onTouchBegan, where a trap wins
    // over the jewel beneath it.
    addChild(jewelHolder, 1);
    addChild(trapHolder, 2);

    // A missing or broken particle file has been logged by the reader; the burst then keeps the
    // defaults and still shows the star, but as a burst: the defaults would emit for ever.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::ParticleConfig config;
    if (!engine::readParticleConfig(files->fullPathForFilename(kSparkleFile), config))
        config.duration = kSparkleFallbackSeconds;
    config.textureFile = files->fullPathForFilename(kSparkleTexture);
    sparkle = engine::ParticleSystem::createWithConfig(config);
    if (!sparkle)
        return false;
    sparkle->retain();
    // Keeps the burst quiet until takeJewel restarts it with resetSystem.
    sparkle->stopSystem();
    addChild(sparkle, 3);

    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

// --- jewels ---

bool MyJewelLayer::addJewelCyan(int column, int row) { return addJewelOfColour(0, column, row); }
bool MyJewelLayer::addJewelGreen(int column, int row) { return addJewelOfColour(1, column, row); }
bool MyJewelLayer::addJewelPurple(int column, int row) { return addJewelOfColour(2, column, row); }
bool MyJewelLayer::addJewelRed(int column, int row) { return addJewelOfColour(3, column, row); }
bool MyJewelLayer::addJewelYellow(int column, int row) { return addJewelOfColour(4, column, row); }

// Creates the batch on first use and stores it through the reference, so later calls for the same
// slot share it. After a failure the slot stays null and the next call tries again.
engine::SpriteBatchNode* MyJewelLayer::batchFor(engine::SpriteBatchNode*& batch, const char* image,
                                                engine::Layer* holder)
{
    if (!batch) {
        batch = engine::SpriteBatchNode::create(image);
        if (!batch)
            return nullptr;
        batch->retain();
        holder->addChild(batch);
    }
    return batch;
}

bool MyJewelLayer::addJewelOfColour(int colour, int column, int row)
{
    engine::SpriteBatchNode* batch = batchFor(jewelBatches[colour], kColours[colour].image, jewelHolder);
    if (!batch)
        return false;
    // A batch draws its children with one texture, so the sprite has to be made from the batch's
    // own.
    engine::Sprite* jewel = engine::Sprite::createWithTexture(batch->getTexture());
    if (!jewel)
        return false;
    jewel->setTag(kColours[colour].tag);
    // Registration comes before attaching: when the cell is refused, nothing has been added to the
    // batch.
    if (!addJewel(column, row, jewel))
        return false;
    batch->addChild(jewel);
    return true;
}

// Records the sprite under its cell but gives it no parent; the caller attaches it, as
// addJewelOfColour does. A null sprite or an occupied cell is refused before anything changes.
bool MyJewelLayer::addJewel(int column, int row, engine::Sprite* sprite)
{
    if (!sprite || cellManager.getObject(column, row) != MyCellManager::OBJECT_NONE)
        return false;

    cellManager.setObject(column, row, MyCellManager::OBJECT_JEWEL);
    sprite->setPosition(board::cellCenter(column, row));
    sprite->retain();
    jewelSprites.push_back(sprite);
    engine::Sprite*& slot = jewelSpriteMap[board::cellIndex(column, row)];
    engine::Sprite* const previous = slot;
    // This is the map's own reference, apart from the array's. It is taken before the earlier
    // entry is released, so the count cannot drop to zero midway if both are the same sprite.
    sprite->retain();
    slot = sprite;
    if (previous)
        previous->release();
    return true;
}

bool MyJewelLayer::addJewel(JewelFunction function, int column, int row)
{
    return function ? (this->*function)(column, row) : false;
}

engine::Sprite* MyJewelLayer::getJewel(int column, int row) const
{
    // Cells are keyed by a single number, so a pair off the board could share its key with a real
    // cell; it is turned away before the key is formed.
    if (column < 0 || column >= board::kColumns || row < 0 || row >= board::kRows)
        return nullptr;
    const auto found = jewelSpriteMap.find(board::cellIndex(column, row));
    return found == jewelSpriteMap.end() ? nullptr : found->second;
}

MyJewelLayer::JewelFunction MyJewelLayer::getJewelFunctionAtRandom() const
{
    // Draws are independent, so two calls may return the same colour;
    // getJewelFunctionArrayAtRandom deals without repeats.
    return jewelFunctions[drawBelow(jewelFunctions.size())];
}

// Deals distinct colours in random order, replacing what out held. Asking for 7 yields 5, and a
// count of zero or less yields none.
void MyJewelLayer::getJewelFunctionArrayAtRandom(int count, std::vector<JewelFunction>& out) const
{
    out.clear();
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < jewelFunctions.size(); ++i)
        pool.push_back(i);

    // Each draw removes a colour from the pool; once it is empty there is nothing left to deal, and
    // no number is drawn for it.
    for (int dealt = 0; dealt < count && !pool.empty(); ++dealt) {
        // From pool 0 1 2 3 4, r = 1 deals green and leaves 0 2 3 4; a second r = 1 then deals
        // purple.
        const std::uint32_t r = drawBelow(pool.size());
        out.push_back(jewelFunctions[pool[r]]);
        pool.erase(pool.begin() + r);
    }
}

// Emptying the array drops one reference to each sprite, and the map's reference keeps it alive
// until the second pass. The batches stay for jewels added later. The stage layer hears nothing
// here; rebuildJewelLayer reports the new counts.
void MyJewelLayer::clearAllJewels()
{
    cellManager.clear();
    clearJewelSpriteArray(true);
    clearJewelSpriteMap(true);
}

void MyJewelLayer::clearJewelSpriteArray(bool removeFromParent)
{
    for (engine::Sprite* sprite : jewelSprites) {
        // Detaching has to precede the release, which may destroy the sprite.
        if (removeFromParent)
            sprite->removeFromParent();
        sprite->release();
    }
    jewelSprites.clear();
}

void MyJewelLayer::clearJewelSpriteMap(bool removeFromParent)
{
    for (auto& entry : jewelSpriteMap) {
        if (removeFromParent)
            entry.second->removeFromParent();
        entry.second->release();
    }
    jewelSpriteMap.clear();
}

// Makes the placed jewels touchable and reports their number, but unlike initialize leaves opacity
// and traps alone.
void MyJewelLayer::rebuildJewelLayer()
{
    cellManager.initialize();
    stageLayer->updateCountOfJewels(cellManager.getTouchSize(), cellManager.getObjectSize());
}

void MyJewelLayer::initialize()
{
    cellManager.initialize();
    // Jewels taken in the last attempt are still in the array, faded out, so restoring the opacity
    // is enough to show them again.
    for (engine::Sprite* sprite : jewelSprites)
        sprite->setOpacity(255);
    for (MyTrapProtocol* trap : trapList)
        trap->initailize();
    stageLayer->updateCountOfJewels(cellManager.getTouchSize(), cellManager.getObjectSize());
}

// --- fades and trap control ---

void MyJewelLayer::allFadeOut(float seconds)
{
    // The negated test also rejects NaN, along with zero and negative durations.
    if (!(seconds > 0))
        return;
    for (engine::Sprite* sprite : jewelSprites)
        sprite->runAction(engine::FadeOut::create(seconds));
    for (MyTrapProtocol* trap : trapList)
        MyTrapProtocol::toNode(trap)->runAction(engine::FadeOut::create(seconds));
}

void MyJewelLayer::allFadeInAtExist(float seconds)
{
    if (!(seconds > 0))
        return;
    // The iteration callback receives only a cell index, so the duration travels to
    // onIterateFadeIn through this field.
    fadeInDuration = seconds;
    // Walks the touch map rather than the sprites, so jewels already taken in this attempt stay
    // hidden.
    cellManager.iterateTouchMap(this, &MyJewelLayer::onIterateFadeIn);
    for (MyTrapProtocol* trap : trapList) {
        engine::Node* node = MyTrapProtocol::toNode(trap);
        // An earlier fade still running on the trap would otherwise work against the new one.
        node->stopAllActions();
        node->runAction(engine::FadeIn::create(seconds));
    }
}

void MyJewelLayer::onIterateFadeIn(int cellIndex)
{
    // The cell manager and board::cellIndex must number cells alike, or the wrong jewel would
    // light up. find also avoids adding an empty entry, which operator[] would do.
    const auto found = jewelSpriteMap.find(cellIndex);
    if (found != jewelSpriteMap.end())
        found->second->runAction(engine::FadeIn::create(fadeInDuration));
}

void MyJewelLayer::pauseActionAllSprite()
{
    for (MyTrapProtocol* trap : trapList)
        trap->pauseAction();
}

void MyJewelLayer::resumeActionAllSprite()
{
    for (MyTrapProtocol* trap : trapList)
        trap->restoreAction();
}

// Last step of the sequence started by catchPlayer: fades the trap out, lets all traps move again
// and ends the caught animation. A node that is not a trap only gets the fade.
void MyJewelLayer::onCompleteAnimateTrap(engine::Node* node)
{
    if (!node)
        return;
    node->runAction(engine::FadeOut::create(2.0f));
    if (MyTrapProtocol* trap = MyTrapProtocol::fromNode(node)) {
        resumeActionAllSprite();
        trap->stopAnimateCaughtInTrap();
    }
}

// --- touches ---

void MyJewelLayer::appendTouchTargets(std::vector<engine::TouchTarget>& targets) const
{
    // The same condition as in onTouchBegan, so targets are listed only while a touch would count.
    // Every cell is listed, even an empty one, since touching that is a miss.
    if (!stageLayer->isPlayMode() || stageLayer->isAnimateCautionLayer())
        return;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            const engine::Point corner = jewelHolder->convertToWorldSpace(
                engine::Point(board::kLeft + column * board::kCellSize, board::kBottom + row * board::kCellSize));
            targets.push_back(engine::TouchTarget{engine::Rect(corner, engine::Size(board::kCellSize, board::kCellSize))});
        }
    }
}

bool MyJewelLayer::onTouchBegan(engine::Touch* touch)
{
    // Every path returns false, because the touch is settled completely at its beginning and needs
    // no later events.
    if (!touch || !stageLayer->isPlayMode() || stageLayer->isAnimateCautionLayer())
        return false;

    // Traps come first, in the order the room added them: a trap over a jewel catches.
    const engine::Point trapPoint = trapHolder->convertToNodeSpace(touch->getLocation());
    for (MyTrapProtocol* trap : trapList) {
        if (trap->collide(trapPoint)) {
            // The first trap hit ends the touch, so overlapping traps catch once and the jewel
            // below stays untouched.
            catchPlayer(trap);
            return false;
        }
    }

    const engine::Point point = jewelHolder->convertToNodeSpace(touch->getLocation());
    MyTablePosition cell;
    // touch also removes the cell from the touch map, so a second tap on a taken jewel ends up
    // here as a miss.
    if (cellManager.touch(point, cell) != MyCellManager::OBJECT_JEWEL) {
        engine::AudioEngine::getInstance()->playEffect(kSoundMiss);
        stageLayer->onMiss(point);
        // The stage layer gets the point in the holder's space, the game events get the touch's
        // own location.
        GameEvents::shared().onMiss(touch->getLocation());
        return false;
    }

    if (engine::Sprite* jewel = getJewel(cell.column, cell.row)) {
        takeJewel(jewel);
        GameEvents::shared().onJewelTaken(cell.column, cell.row, jewel->getTag());
    }
    // Tested after takeJewel, so the last jewel's count of 0 and its onGetJewel reach the stage
    // layer before the mission completes.
    if (cellManager.getTouchSize() == 0)
        stageLayer->onMissionComplete();
    return false;
}

void MyJewelLayer::catchPlayer(MyTrapProtocol* trap)
{
    // Traps are paused even when no life is left; in that case the method stops there, with no
    // sound, animation or onTrap.
    pauseActionAllSprite();
    if (stageLayer->getLife() <= 0)
        return;

    engine::AudioEngine::getInstance()->playEffect(kSoundCaught);
    trap->startAnimateCaughtInTrap();
    engine::Node* node = MyTrapProtocol::toNode(trap);
    // The callback comes after 0.4 + 0.5 = 0.9 s and adds a 2 s fade-out, so the trap is gone
    // about 2.9 s after the touch. onTrap below does not wait for any of this.
    node->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.4f), engine::DelayTime::create(0.5f),
         engine::CallFunc::create(engine::Callback(this, &MyJewelLayer::onCompleteAnimateTrap))}));
    stageLayer->onTrap(node->getTag());
}

void MyJewelLayer::takeJewel(engine::Sprite* jewel)
{
    engine::AudioEngine::getInstance()->playEffect(kSoundJewel);
    // One particle system serves all jewels, so taking another quickly moves the burst and
    // restarts it. The jewel's position fits unchanged because jewelHolder sits at 0, 0 in this
    // layer.
    sparkle->setPosition(jewel->getPosition());
    sparkle->resetSystem();
    stageLayer->updateCountOfJewels(cellManager.getTouchSize(), cellManager.getObjectSize());
    // The point is raised for the caption: a jewel at y = 120 reports y = 175.
    stageLayer->onGetJewel(jewel->getPosition() + engine::Point(0, kScoreRise), jewel->getTag());
    // The sprite stays in its batch and fades out after 0.9 s, over one more second.
    jewel->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.4f), engine::DelayTime::create(0.5f), engine::FadeOut::create(1.0f)}));
}
