// engine::touchTargets: the places of a scene where a touch does something now, as keyboard play
// moves between them: enabled, visible items of enabled menus, registered touch layers, what a
// TouchTargetSource says, and nothing of a hidden subtree.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchTargets.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Two cells of a board, reported while the board is in play.
class Board : public Node, public TouchTargetSource {
public:
    static Board* create() { return createAutoreleased<Board>(); }
    // Adds to the end of the list and leaves what other nodes put there; a board not in play adds
    // nothing.
    void appendTouchTargets(std::vector<TouchTarget>& targets) const override
    {
        if (inPlay)
            targets.insert(targets.end(), {TouchTarget{Rect(0, 0, 10, 10)}, TouchTarget{Rect(10, 0, 10, 10)}});
    }
    // Off at first, so a board in the scene gives no targets until a test turns this on.
    bool inPlay = false;
};

using TouchTargets = EngineFixture;

} // namespace

TEST_F(TouchTargets, AreTheTouchablePlacesOfTheShownTree)
{
    Scene* scene = runNewScene();
    MenuItemImage* shown = MenuItemImage::create("image/main_button_retry.png", "image/main_button_retry.png", Callback());
    MenuItemImage* disabled = MenuItemImage::create("image/main_button_next.png", "image/main_button_next.png", Callback());
    MenuItemImage* hidden = MenuItemImage::create("image/main_button_next.png", "image/main_button_next.png", Callback());
    ASSERT_TRUE(shown && disabled && hidden);
    // The menu is placed at the origin below, so this position is also the item's centre in world
    // points, which the box checks rely on.
    shown->setPosition(100, 200);
    shown->setScale(2);
    shown->setKeyboardDefault(true);
    disabled->setEnabled(false);
    hidden->setVisible(false);
    // One item of the three qualifies: the second is disabled and the third invisible.
    Menu* menu = Menu::createWithArray({shown, disabled, hidden});
    menu->setPosition(0, 0);
    scene->addChild(menu);

    LayerColor* touchLayer = LayerColor::create(ColorRGBA8(0, 0, 0, 255), 50, 40);
    // The layer's box is expected to start at this point, unlike the menu item's, which is centred
    // on its position.
    touchLayer->setPosition(300, 300);
    touchLayer->setTouchMode(TouchMode::OneByOne);
    touchLayer->setTouchEnabled(true);
    scene->addChild(touchLayer);
    // Same size and kind as the touch layer but never touch-enabled, so it must not be listed.
    LayerColor* idleLayer = LayerColor::create(ColorRGBA8(0, 0, 0, 255), 50, 40);
    scene->addChild(idleLayer);

    // The board below is visible itself and in play; its hidden parent alone must keep its two
    // cells out.
    Node* hiddenBranch = Node::create();
    hiddenBranch->setVisible(false);
    Board* board = Board::create();
    board->inPlay = true;
    hiddenBranch->addChild(board);
    scene->addChild(hiddenBranch);
    Board* liveBoard = Board::create();
    scene->addChild(liveBoard);
    step();

    const TouchDispatcher& dispatcher = *director()->getTouchDispatcher();
    // Expected are the shown item and then the touch layer, in the order they were added to the
    // scene.
    std::vector<TouchTarget> targets = touchTargets(scene, dispatcher);
    ASSERT_EQ(targets.size(), 2u);
    const Size item = shown->getContentSize();
    EXPECT_FLOAT_EQ(targets[0].box.size.width, 2 * item.width) << "the item's box, scaled, in world points";
    EXPECT_FLOAT_EQ(targets[0].box.getMidX(), 100);
    EXPECT_FLOAT_EQ(targets[0].box.getMidY(), 200);
    EXPECT_TRUE(targets[0].keyboardDefault);
    EXPECT_EQ(targets[1].box.origin, Point(300, 300));
    EXPECT_EQ(targets[1].box.size, Size(50, 40));
    EXPECT_FALSE(targets[1].keyboardDefault);

    // Disabling the menu drops its item, and the live board adds two cells: layer, cell, cell make
    // 3, with the first cell at index 1. The board stands at the origin, so its own rectangles
    // equal the world boxes.
    liveBoard->inPlay = true;
    menu->setEnabled(false);
    // No frame is run in between: the list is worked out from the state of the tree at the call.
    targets = touchTargets(scene, dispatcher);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1].box, Rect(0, 0, 10, 10));
}
