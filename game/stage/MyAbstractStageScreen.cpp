// The screen of a room as the stage layer builds it: background, lamps, breaker, hint, pause button,
// the darkness with the cell guide, the jewel layer and the head-up display.
#include <cstdio>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/core/Callback.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "framework/ui/AUIToggleButton.h"
#include "game/stage/IStageLayerListener.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyCautionLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/stage/MyScoreLayer.h"
#include "game/stage/MyTimeLayer.h"

namespace {

// The order in which the parts of the room cover each other. The darkness hides the background,
// lamps and breaker but not the jewels, which is why the jewel layer has to fade them out itself.
enum ZOrder {
    Z_BACKGROUND = -1,
    Z_ROOM_LIGHTS = 1,
    Z_BREAKER = 2,
    Z_DARKNESS = 3,
    Z_JEWELS = 4,
    Z_HUD = 5,
    // Above the darkness, so the hint is not covered by it and needs its own fade when the breaker
    // is pressed.
    Z_HINT = 11,
    Z_PAUSE = 20,
};

// The characters must follow each other in the image from the start character on; "/" comes
// directly before "0" in ASCII, so one strip serves both room numbers and counts such as "7/30".
constexpr const char* kRoomNumbers = "image/select_number_room.png";   // glyphs "/" and 0 to 9
constexpr int kRoomGlyphWidth = 14;
constexpr int kRoomGlyphHeight = 20;

// One image serves all four lamps: the flips mirror it, while right and low choose the side and
// the height.
struct Lamp {
    bool flipX, flipY, right, low;
};

// The lamps stand this far in from the side of the design, their tops this far below its top.
constexpr float kLampSideMargin = 21;
constexpr float kUpperLampTop = 53;
constexpr float kLowerLampTop = 645;
// The "tap here" hint's lower left corner, from the content's left edge and from the bottom.
constexpr float kHintLeft = 333;
constexpr float kHintBottom = 10;

// Upper left, upper right, lower left, lower right; the lamps on the right and below are mirrored.
constexpr Lamp kLamps[4] = {
    {false, false, false, false},
    {true, false, true, false},
    {false, true, false, true},
    {true, true, true, true},
};

// Returns null when the image cannot be loaded. keep() passes the null on, so callers can check
// after both calls.
engine::Sprite* hiddenSprite(const char* image)
{
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (sprite)
        sprite->setVisible(false);
    return sprite;
}

// Pads to at least two digits: 7 becomes "07" and 12 stays "12". The buffer has room for any
// 32-bit int, sign included.
std::string twoDigits(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

} // namespace

// Stops at the first node that cannot be created. What was built until then is already in
// keptNodes or under a parent, so createStage() can simply release the layer. Runs once, from
// init().
bool MyAbstractStageLayer::buildScreen(const engine::Point& visibleOrigin, const engine::Size& visibleSize)
{
    const float W = windowSize.width;
    const float H = windowSize.height;
    // Lamps, pause button and clock hang from the top of the content area, while the breaker, the
    // hint and the lower display are measured from the window's bottom edge.
    const float top = contentOrigin.y + contentSize.height;

    background = keep(engine::Sprite::create("image/main_background.png"));
    if (!background)
        return false;
    // Placed by its lower left corner. The other sprites are placed by their centre, which is why
    // their positions add half their size.
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(0, 0);
    addChild(background, Z_BACKGROUND);

    engine::SpriteBatchNode* lights = engine::SpriteBatchNode::create("image/main_room_light.png");
    if (!lights)
        return false;
    addChild(lights, Z_ROOM_LIGHTS);
    for (const Lamp& place : kLamps) {
        // The children of a batch node must use its texture, so each lamp is made from that one
        // and not from a file.
        engine::Sprite* lamp = keep(engine::Sprite::createWithTexture(lights->getTexture()));
        if (!lamp)
            return false;
        const engine::Size size = lamp->getContentSize();
        lamp->setFlipX(place.flipX);
        lamp->setFlipY(place.flipY);
        // The two sides mirror each other: in a window 720 wide, a lamp 100 wide is centred at 71
        // on the left and at 649 on the right.
        lamp->setPosition(place.right ? W - kLampSideMargin - size.width / 2 : kLampSideMargin + size.width / 2,
                          top - (place.low ? kLowerLampTop : kUpperLampTop) - size.height / 2);
        lights->addChild(lamp);
        // initialize() relights this list and the breaker puts it out one lamp per step, in four
        // steps. A fifth lamp would need a fifth step there.
        roomLights.push_back(lamp);
    }

    breakerButton = keep(AUIToggleButton::create("image/main_breaker_off.png", "image/main_breaker_on.png", this,
                                                 &MyAbstractStageLayer::onPressedBreaker));
    if (!breakerButton)
        return false;
    // Centred, with its lower edge on the window's bottom edge.
    breakerButton->setPosition(W / 2, breakerButton->getContentSize().height / 2);
    addChild(breakerButton, Z_BREAKER);

    tapHereLabel = keep(engine::Sprite::create("image/main_label_tap_here.png"));
    if (!tapHereLabel)
        return false;
    const engine::Size hint = tapHereLabel->getContentSize();
    tapHereLabel->setPosition(contentOrigin.x + kHintLeft + hint.width / 2, kHintBottom + hint.height / 2);
    addChild(tapHereLabel, Z_HINT);
    // The two moves are relative and cancel out, so the hint swings 35 points to the right and
    // back without drifting. The swing never has to be restarted: the breaker only fades the
    // opacity, and initialize() sets it back.
    tapHereLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveBy::create(1.0f, engine::Point(35, 0)), 2),
         engine::EaseInOut::create(engine::MoveBy::create(1.0f, engine::Point(-35, 0)), 2)})));

    // The pause button follows the right edge of what is visible, not of the content area.
    pauseItem = keep(engine::MenuItemImage::create("image/main_button_pause.png", "image/main_button_pause.png",
                                                   scene ? scene->getMenuPauseCallback() : engine::Callback()));
    if (!pauseItem)
        return false;
    const engine::Size pauseSize = pauseItem->getContentSize();
    pauseItem->setPosition(visibleOrigin.x + visibleSize.width - 10 - pauseSize.width / 2,
                           top - 10 - pauseSize.height / 2);
    engine::Menu* menu = engine::Menu::create(pauseItem);
    if (!menu)
        return false;
    // With the menu at the origin, the item's position above counts in window coordinates.
    menu->setPosition(0, 0);
    menu->setContentSize(windowSize);
    addChild(menu, Z_PAUSE);

    // Covers the whole window, not just the content area. It is created opaque but hidden; the
    // breaker sets its opacity to 0 before showing it.
    darkLayer = keep(engine::LayerColor::create(engine::ColorRGBA8(0, 0, 0, 255), W, H));
    if (!darkLayer)
        return false;
    darkLayer->setPosition(0, 0);
    darkLayer->setVisible(false);
    addChild(darkLayer, Z_DARKNESS);

    cellBackground = keep(hiddenSprite("image/main_cell_background.png"));
    if (!cellBackground)
        return false;
    const engine::Size guide = cellBackground->getContentSize();
    // Puts the guide's lower left corner on the board's. A guide of 500 by 600 points, the size of
    // the board, would be centred at (360, 408).
    cellBackground->setPosition(board::kLeft + guide.width / 2, board::kBottom + guide.height / 2);
    // As a child of the darkness, the guide can be seen only while the darkness is shown.
    darkLayer->addChild(cellBackground);

    // The jewel layer reports to this room through IJewelLayerListener.
    jewelLayer = keep(MyJewelLayer::create(this));
    if (!jewelLayer)
        return false;
    jewelLayer->setContentSize(windowSize);
    jewelLayer->setPosition(0, 0);
    addChild(jewelLayer, Z_JEWELS);

    hudLayer = keep(engine::Layer::create());
    if (!hudLayer)
        return false;
    hudLayer->setContentSize(windowSize);
    // Same origin as the jewel layer, so the points it reports serve unchanged as positions for
    // the miss caption and the score.
    hudLayer->setPosition(0, 0);
    hudLayer->setVisible(false);
    addChild(hudLayer, Z_HUD);
    // Comes last because everything in it is added to hudLayer, which must exist by then.
    return buildHud();
}

// Everything here is a child of hudLayer, so initialize() can hide the whole display with one
// call; the parts shown later still need their own switch.
bool MyAbstractStageLayer::buildHud()
{
    const float W = windowSize.width;
    const float top = contentOrigin.y + contentSize.height;
    const float middleY = contentOrigin.y + contentSize.height / 2;

    engine::Sprite* roomCaption = engine::Sprite::create("image/main_label_room.png");
    if (!roomCaption)
        return false;
    const engine::Size room = roomCaption->getContentSize();
    roomCaption->setPosition(contentOrigin.x + 16 + room.width / 2, 13 + room.height / 2);
    hudLayer->addChild(roomCaption);

    // Without a scene the room number reads "00".
    const int stageNo = scene ? scene->getStageNo() : 0;
    roomNumberLabel = keep(
        engine::LabelAtlas::create(twoDigits(stageNo), kRoomNumbers, kRoomGlyphWidth, kRoomGlyphHeight, '/'));
    if (!roomNumberLabel)
        return false;
    // Anchored at its lower right corner, hence the label's full width in the position. With a
    // caption 80 wide, the caption spans 16 to 96 and the two 14-point digits 92 to 120 from the
    // content's left edge.
    roomNumberLabel->setAnchorPoint(engine::Point(1, 0));
    roomNumberLabel->setPosition(contentOrigin.x + 12 + room.width + roomNumberLabel->getContentSize().width, 13);
    hudLayer->addChild(roomNumberLabel);

    engine::Sprite* jewelsCaption = engine::Sprite::create("image/main_label_jewels.png");
    if (!jewelsCaption)
        return false;
    const engine::Size jewels = jewelsCaption->getContentSize();
    const float jewelsX = contentOrigin.x + 433 + jewels.width / 2;
    jewelsCaption->setPosition(jewelsX, 43 + jewels.height / 2);
    hudLayer->addChild(jewelsCaption);

    // The text stands in until the first updateCountOfJewels(). The centred anchor keeps the count
    // under the middle of its caption when the number of digits changes.
    jewelCountLabel =
        keep(engine::LabelAtlas::create("00/00", kRoomNumbers, kRoomGlyphWidth, kRoomGlyphHeight, '/'));
    if (!jewelCountLabel)
        return false;
    jewelCountLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    jewelCountLabel->setPosition(jewelsX, 13 + jewelCountLabel->getContentSize().height / 2);
    hudLayer->addChild(jewelCountLabel);

    // onTrap() sets the rating to the lives lost, at most kLives, so the 3 here belongs with that
    // constant.
    patlite = keep(AUIRatingHorizontalBar::create("image/main_patlite_on.png", "image/main_patlite_off.png", 3, 19));
    if (!patlite)
        return false;
    // The bar is placed by its lower left corner, so half of the spare width goes on each side;
    // the clock below is centred the same way.
    patlite->setPosition((W - patlite->getContentSize().width) / 2, 12);
    hudLayer->addChild(patlite);

    // No position yet: showMiss() moves the caption to the point of each miss.
    missLabel = keep(hiddenSprite("image/main_label_miss.png"));
    timeLayer = keep(MyTimeLayer::create());
    if (!missLabel || !timeLayer)
        return false;
    hudLayer->addChild(missLabel);
    const engine::Size clock = timeLayer->getContentSize();
    // Leaves 21 points between the clock's upper edge and the top of the content area.
    timeLayer->setPosition((W - clock.width) / 2, top - 21 - clock.height);
    timeLayer->setVisible(false);
    hudLayer->addChild(timeLayer);

    // Every banner appears at the centre of the content area.
    missionStartPosition = engine::Point(W / 2, middleY);
    missionStartLabel = keep(hiddenSprite("image/main_label_mission_start.png"));
    runnerFrame1 = keep(hiddenSprite("image/main_quibo_run1.png"));
    runnerFrame2 = keep(hiddenSprite("image/main_quibo_run2.png"));
    // Has no fixed place either; onGetJewel() moves it to the jewel just taken.
    scoreLayer = keep(MyScoreLayer::create());
    timeOverLabel = keep(hiddenSprite("image/main_label_time_over.png"));
    cautionLayer = keep(MyCautionLayer::create());
    caughtInTrapLabel = keep(hiddenSprite("image/main_label_caught_in_trap.png"));
    missionCompleteLabel = keep(hiddenSprite("image/main_label_mission_complete.png"));
    // One check for all eight is enough, as none of them has been used yet and keep() accepts
    // null.
    if (!missionStartLabel || !runnerFrame1 || !runnerFrame2 || !scoreLayer || !timeOverLabel || !cautionLayer ||
        !caughtInTrapLabel || !missionCompleteLabel)
        return false;

    missionStartLabel->setPosition(missionStartPosition);
    timeOverLabel->setPosition(missionStartPosition);
    caughtInTrapLabel->setPosition(missionStartPosition);
    missionCompleteLabel->setPosition(missionStartPosition);
    cautionLayer->setVisible(false);

    // Nodes added later are drawn over earlier ones, so the end banners cover the score and the
    // runners pass in front of the mission-start label.
    engine::Node* const inOrder[] = {missionStartLabel, runnerFrame1,      runnerFrame2,
                                     scoreLayer,        timeOverLabel,     cautionLayer,
                                     caughtInTrapLabel, missionCompleteLabel};
    for (engine::Node* node : inOrder)
        hudLayer->addChild(node);
    return true;
}
