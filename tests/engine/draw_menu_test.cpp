// Menus: which touches they claim, the selected image while held, and activation on release.
#include "draw_support.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using drawtest::DrawTest;

namespace {

// Counts presses and keeps the sender.
class Presses : public Node {
public:
    // Being a node, the counter can be added to the scene, which then keeps it alive for as long
    // as the item's callback may reach it.
    static Presses* create() { return createAutoreleased<Presses>(); }
    void onPress(Ref* sender)
    {
        ++count;
        // Only the pointer is kept, without a reference of its own, so it is good for comparing
        // while the item is known to live.
        lastSender = sender;
    }
    int count = 0;
    Ref* lastSender = nullptr;
};

// A touch handler below the menu in priority that records what reaches it.
class Catcher : public Layer {
public:
    static Catcher* create() { return createAutoreleased<Catcher>(); }
    bool init() override
    {
        if (!Layer::init())
            return false;
        // Touches are taken singly, which matches the onTouchBegan() override that counts them.
        setTouchMode(TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch*) override
    {
        ++began;
        // Returning true claims the touch. The count therefore goes up just for touches that the
        // menu has let through.
        return true;
    }
    int began = 0;
};

class DrawMenu : public DrawTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since it provides the scene that the nodes below are added
        // to.
        DrawTest::SetUp();
        presses = Presses::create();
        scene->addChild(presses);
        // 140 × 68, centred at (360, 480): spans x 290..430, y 446..514.
        item = MenuItemImage::create("image/main_button_retry.png", "image/main_button_next.png",
                                     Callback(presses, &Presses::onPress));
        item->setPosition(Point(360, 480));
        menu = Menu::create(item);
        // A menu starts at the centre of the screen, as the last test shows. Moving it to the
        // origin makes the item's position equal to the touch coordinates used in the tests.
        menu->setPosition(Point(0, 0));
        scene->addChild(menu);
    }

public:  // the case table below reaches these
    Presses* presses = nullptr;
    MenuItemImage* item = nullptr;
    Menu* menu = nullptr;
};

TEST_F(DrawMenu, ShowsSelectedImageWhileHeldAndActivatesOnReleaseInside)
{
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());

    // This point lies just inside the lower left corner, 10 from the left edge and 4 from the
    // bottom; the later one at (420, 510) is just inside the upper right. Together they check the
    // whole rectangle rather than its middle.
    touchDown(1, Point(300, 450));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Pressing alone must not call the handler; only the release does.
    EXPECT_EQ(presses->count, 0);

    touchMove(1, Point(420, 510));
    EXPECT_TRUE(item->isSelected());
    touchUp(1, Point(420, 510));
    EXPECT_EQ(presses->count, 1);
    EXPECT_EQ(presses->lastSender, item);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(DrawMenu, ReleaseOutsideDoesNotActivateAndSlidingOffUnselects)
{
    touchDown(1, Point(360, 480));
    // At y = 600 the finger is above the item's top edge at 514, yet the menu keeps following the
    // touch, because sliding back must select the item again.
    touchMove(1, Point(360, 600));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    touchMove(1, Point(361, 481));
    EXPECT_TRUE(item->isSelected());
    // The item is still selected when this release arrives at x = 500, beyond the right edge at
    // 430. The release point itself has to be tested, not the state left by the last move.
    touchUp(1, Point(500, 480));
    EXPECT_EQ(presses->count, 0);
    EXPECT_FALSE(item->isSelected());

    touchDown(2, Point(360, 480));
    // A cancelled touch only clears the selection, even when it ends right on the item.
    touchCancel(2, Point(360, 480));
    EXPECT_EQ(presses->count, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(DrawMenu, ClaimsAndSwallowsOnlyTouchesThatBeginOnAnEnabledVisibleItem)
{
    Catcher* below = Catcher::create();
    scene->addChild(below);

    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer. It gets the fixture
        // as an argument instead, which is why the fixture's members are public.
        void (*prepare)(DrawMenu&);
        Point at;
        bool menuClaims;
    };
    const Case cases[] = {
        {"on the item", [](DrawMenu&) {}, {360, 480}, true},
        {"beside the item", [](DrawMenu&) {}, {200, 480}, false},
        {"item disabled", [](DrawMenu& t) { t.item->setEnabled(false); }, {360, 480}, false},
        {"item hidden", [](DrawMenu& t) { t.item->setVisible(false); }, {360, 480}, false},
        {"menu hidden", [](DrawMenu& t) { t.menu->setVisible(false); }, {360, 480}, false},
        {"menu disabled", [](DrawMenu& t) { t.menu->setEnabled(false); }, {360, 480}, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        // Each case switches off at most one thing, so all four flags are put back first;
        // otherwise a case would inherit the state of the one before it.
        item->setEnabled(true);
        item->setVisible(true);
        menu->setVisible(true);
        menu->setEnabled(true);
        c.prepare(*this);
        const int beforeBelow = below->began;
        // A fresh id per case keeps the touches apart.
        touchDown(++id, c.at);
        EXPECT_EQ(item->isSelected(), c.menuClaims) << c.what;
        // A claimed touch is swallowed and adds nothing to the catcher's count; a declined one
        // must arrive there exactly once.
        EXPECT_EQ(below->began - beforeBelow, c.menuClaims ? 0 : 1) << c.what;
        touchUp(id, c.at);
        EXPECT_EQ(presses->count, c.menuClaims ? 1 : 0) << c.what;
        // Clearing the count lets each case expect a plain 1 or 0.
        presses->count = 0;
    }
}

TEST_F(DrawMenu, MenuUnderAHiddenAncestorDeclines)
{
    // removeFromParent() drops the scene's reference, so the menu needs one of its own until its
    // new parent holds it. Releasing before addChild() could destroy it.
    menu->retain();
    menu->removeFromParent();
    Node* panel = Node::create();
    Node* inner = Node::create();
    panel->addChild(inner);
    inner->addChild(menu);
    menu->release();
    scene->addChild(panel);

    // The hidden node is two levels above the menu, whose own flag stays true. The menu has to
    // look at all its ancestors, not just at itself or its parent.
    panel->setVisible(false);
    touchDown(1, Point(360, 480));
    touchUp(1, Point(360, 480));
    EXPECT_EQ(presses->count, 0);

    panel->setVisible(true);
    touchDown(2, Point(360, 480));
    touchUp(2, Point(360, 480));
    EXPECT_EQ(presses->count, 1);
}

TEST_F(DrawMenu, HandlerMayRemoveTheMenu)
{
    class Remover : public Node {
    public:
        // The sender is the item and its parent is the menu, so the menu leaves the scene while it
        // is still handling the release that called this.
        void onPress(Ref* sender) { static_cast<Node*>(sender)->getParent()->removeFromParent(); }
    };
    Remover* remover = new Remover();
    remover->autorelease();
    item->setCallback(Callback(remover, &Remover::onPress));
    Menu* watched = menu;
    // Keeps the menu, and with it the item, alive after the scene lets go, so that both can be
    // inspected below.
    watched->retain();

    touchDown(1, Point(360, 480));
    touchUp(1, Point(360, 480));
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_FALSE(watched->isRunning());
    // The selection must be cleared even though the handler took the menu out in the middle of the
    // release.
    EXPECT_FALSE(item->isSelected());
    watched->release();  // the last reference: menu and item go here, under the sanitizers' eyes
    // Nothing is left to answer this touch; it shows that touch handling no longer reaches the
    // destroyed menu.
    touchDown(2, Point(360, 480));
    touchUp(2, Point(360, 480));
}

TEST_F(DrawMenu, DefaultPlacementAndAlignment)
{
    Menu* centred = Menu::create();
    EXPECT_EQ(centred->getPosition(), Point(360, 480));

    // The callbacks are empty, so releasing on the item further down also shows that activation
    // without a target does nothing.
    MenuItemLabel* a = MenuItemLabel::create(Label::create("Start", "", 30), Callback());
    MenuItemLabel* b = MenuItemLabel::create(Label::create("Ranking", "", 30), Callback());
    centred->addChild(a);
    centred->addChild(b);
    centred->alignItemsVertically(10);
    const float ha = a->getContentSize().height, hb = b->getContentSize().height;
    // The centres are half of each item plus the gap apart. With two items 40 high that would be
    // 20 + 10 + 20 = 50.
    EXPECT_FLOAT_EQ(a->getPositionY() - b->getPositionY(), ha / 2 + 10 + hb / 2);
    // The stack is centred on the menu's origin: its top lies as far above as its bottom lies
    // below. For two items 40 high the centres are at 25 and -25 and the edges at 45 and -45.
    EXPECT_FLOAT_EQ(a->getPositionY() + ha / 2, -(b->getPositionY() - hb / 2));
    EXPECT_EQ(a->getPositionX(), 0);

    // A text item grows while held and shrinks back.
    menu->setVisible(false);  // the fixture's menu lies under the centre too
    scene->addChild(centred);
    // The item's position is relative to its menu, here at (360, 480), while touches are given in
    // world coordinates.
    const Point onA = centred->convertToWorldSpace(a->getPosition());
    touchDown(7, onA);
    EXPECT_GT(a->getScale(), 1);
    touchUp(7, onA);
    // The scale has to return to exactly 1, so repeated presses can't make the item drift in size.
    EXPECT_EQ(a->getScale(), 1);
}

} // namespace
