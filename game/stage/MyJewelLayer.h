#pragma once

#include <vector>

#include "engine/input/TouchTargets.h"

#include <map>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/stage/MyCellManager.h"

namespace engine {
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
}

class MyAbstractStageLayer;
class MyCamaraSprite;
class MyGuardRobot;
class MyMovingLaserHorizontalSprite;
class MyMovingLaserVerticalSprite;
class MyTrapProtocol;

// The part of a room the player touches: the jewels and traps on the board, the lists through which
// the traps are driven, and the rule that turns each touch during play into a trap hit, a taken jewel
// or a miss, reported to the stage layer.
class MyJewelLayer : public engine::Layer, public engine::TouchTargetSource {
public:
    // Jewel colours are the tags of the jewel sprites; the stage layer compares them for combos.
    enum JewelTag { JEWEL_TAG_GREEN = 1, JEWEL_TAG_RED = 2, JEWEL_TAG_CYAN = 3, JEWEL_TAG_PURPLE = 4,
                    JEWEL_TAG_YELLOW = 5 };
    enum TrapTag { TRAP_TAG_LASER = 6, TRAP_TAG_WATCHER = 7 };   // watcher: cameras and robots

    // One of the five colour adders.
    using JewelFunction = bool (MyJewelLayer::*)(int column, int row);

    static MyJewelLayer* create(MyAbstractStageLayer* stageLayer);
    ~MyJewelLayer() override;
    using engine::Layer::init;
    bool init(MyAbstractStageLayer* stageLayer);

    // While the room is in play, every cell of the board takes a touch.
    void appendTouchTargets(std::vector<engine::TouchTarget>& targets) const override;

    // --- jewels ---
    bool addJewelCyan(int column, int row);
    bool addJewelGreen(int column, int row);
    bool addJewelPurple(int column, int row);
    bool addJewelRed(int column, int row);
    bool addJewelYellow(int column, int row);
    bool addJewel(int column, int row, engine::Sprite* sprite);
    bool addJewel(JewelFunction function, int column, int row);
    engine::Sprite* getJewel(int column, int row) const;
    JewelFunction getJewelFunctionAtRandom() const;
    // Deals `count` distinct colours in the order drawn. A count above the five colours deals all five.
    void getJewelFunctionArrayAtRandom(int count, std::vector<JewelFunction>& out) const;
    void clearAllJewels();
    void clearJewelSpriteArray(bool removeFromParent);
    void clearJewelSpriteMap(bool removeFromParent);
    void rebuildJewelLayer();
    // Start of an attempt: every jewel touchable and opaque, every trap restarted.
    void initialize();

    // --- traps ---
    bool addInfraredLaserVertical(int column);
    bool addInfraredLaserHorizontal(int row);
    MyMovingLaserVerticalSprite* addMovingInfraredLaserVertical(int column);
    MyMovingLaserHorizontalSprite* addMovingInfraredLaserHorizontal(int row);
    MyCamaraSprite* addCamera(int column, int row);
    MyGuardRobot* addGuardRobot(int column, int row);
    void getMovingInfraredLaserPositionVertical(int column, engine::Point& point) const;
    void getMovingInfraredLaserPositionHorizontal(int row, engine::Point& point) const;

    // --- fades and trap control ---
    void allFadeOut(float seconds);
    void allFadeInAtExist(float seconds);
    void onIterateFadeIn(int cellIndex);
    void pauseActionAllSprite();
    void resumeActionAllSprite();
    void onCompleteAnimateTrap(engine::Node* node);

    bool onTouchBegan(engine::Touch* touch) override;

    // --- inspection ---
    MyCellManager& getCellManager() { return cellManager; }
    const std::vector<engine::Sprite*>& getJewelSprites() const { return jewelSprites; }
    const std::vector<MyTrapProtocol*>& getTrapList() const { return trapList; }
    engine::Layer* getJewelHolder() const { return jewelHolder; }
    engine::Layer* getTrapHolder() const { return trapHolder; }
    engine::ParticleSystem* getSparkle() const { return sparkle; }
    const std::vector<JewelFunction>& getJewelFunctions() const { return jewelFunctions; }

protected:
    MyJewelLayer();
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    bool addJewelOfColour(int colour, int column, int row);
    engine::SpriteBatchNode* batchFor(engine::SpriteBatchNode*& batch, const char* image,
                                      engine::Layer* holder);
    void enterTrap(MyTrapProtocol* trap, engine::Node* node, int trapTag);
    void catchPlayer(MyTrapProtocol* trap);
    void takeJewel(engine::Sprite* jewel);

    MyAbstractStageLayer* stageLayer = nullptr;
    std::vector<JewelFunction> jewelFunctions;
    engine::Layer* jewelHolder = nullptr;
    engine::Layer* trapHolder = nullptr;
    MyCellManager cellManager;
    std::vector<engine::Sprite*> jewelSprites;
    std::vector<MyTrapProtocol*> trapList;
    std::map<int, engine::Sprite*> jewelSpriteMap;
    engine::SpriteBatchNode* jewelBatches[5] = {};   // by index in jewelFunctions
    engine::SpriteBatchNode* verticalLaserBatch = nullptr;
    engine::SpriteBatchNode* horizontalLaserBatch = nullptr;
    engine::SpriteBatchNode* cameraBatch = nullptr;
    float fadeInDuration = 0;
    engine::ParticleSystem* sparkle = nullptr;
};
