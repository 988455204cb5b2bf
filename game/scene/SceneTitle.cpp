#include "game/scene/SceneTitle.h"

#include <vector>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ISceneRequestListener.h"
#include "framework/app/AppSetting.h"
#include "game/scene/MyGameLinks.h"
#include "game/scene/MyOptionLayer.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/MySounds.h"

namespace {

constexpr float kRobotLeft = 25;
constexpr float kRobotTopGap = 421;
constexpr float kRobotTilt = -9;   // degrees clockwise: tilted to the left
constexpr float kRobotBob = 60;
constexpr float kRobotBobSeconds = 1.5f;
constexpr float kOptionIconGap = 10;
constexpr float kButtonWidth = 259;   // a column of the 2 × 2 grid of large buttons
constexpr float kGridBottom = 32;
constexpr float kGridRowGap = 11;

void playClick()
{
    engine::AudioEngine::getInstance()->playEffect(MySounds::kClick);
}

engine::MenuItemImage* retainedItem(const char* normal, const char* pressed, const engine::Callback& handler)
{
    engine::MenuItemImage* const item = engine::MenuItemImage::create(normal, pressed, handler);
    if (item)
        item->retain();
    return item;
}

} // namespace

SceneTitle* SceneTitle::create()
{
    return engine::createAutoreleased<SceneTitle>();
}

SceneTitle::~SceneTitle()
{
    engine::releaseAndClear(optionLayer);
    engine::releaseAndClear(titleMenu);
    engine::releaseAndClear(startItem);
    engine::releaseAndClear(rankingItem);
    engine::releaseAndClear(moreGamesItem);
    engine::releaseAndClear(optionItem);
    engine::releaseAndClear(collectionItem);
    engine::releaseAndClear(robot);
}

bool SceneTitle::onCreate(int, const ASceneParameter&)
{
    if (!addBackground() || !addRobot() || !addMenu() || !addOptionLayer())
        return false;
    setNextMode(MODE_ENABLE_MENU);
    return true;
}

bool SceneTitle::addBackground()
{
    engine::Sprite* const background = engine::Sprite::create("image/title_background.png");
    if (!background)
        return false;
    background->setAnchorPoint(engine::Point(0, 0));
    background->setPosition(0, 0);
    addChild(background);
    return true;
}

bool SceneTitle::addRobot()
{
    engine::assignRetained(robot, engine::Sprite::create("image/title_robot.png"));
    if (!robot)
        return false;
    const engine::Size size = robot->getContentSize();
    robot->setRotation(kRobotTilt);
    robot->setPosition(size.width / 2 + kRobotLeft, getBackgroundContentSize().height - kRobotTopGap - size.height / 2);
    addChild(robot);
    robot->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseInOut::create(engine::MoveBy::create(kRobotBobSeconds, engine::Point(0, -kRobotBob)), 2),
         engine::EaseInOut::create(engine::MoveBy::create(kRobotBobSeconds, engine::Point(0, kRobotBob)), 2)})));
    return true;
}

// The option icon in the upper left corner; the large buttons in a 2 × 2 grid of equal gaps at the
// bottom: More Games and the collection below, Start and Ranking above.
bool SceneTitle::addMenu()
{
    startItem = retainedItem("image/title_button_start.png", "image/title_button_start_on.png",
                             engine::Callback(this, &SceneTitle::onMenuStart));
    rankingItem = retainedItem("image/title_button_ranking.png", "image/title_button_ranking_on.png",
                               engine::Callback(this, &SceneTitle::onMenuRanking));
    moreGamesItem = retainedItem("image/title_button_more_games.png", "image/title_button_more_games_on.png",
                                 engine::Callback(this, &SceneTitle::onMenuMoreGames));
    optionItem = retainedItem("image/title_icon_option.png", "image/title_icon_option.png",
                              engine::Callback(this, &SceneTitle::onMenuOption));
    collectionItem = retainedItem("image/title_button_collection.png", "image/title_button_collection_on.png",
                                  engine::Callback(this, &SceneTitle::onMenuCollection));
    if (!startItem || !rankingItem || !moreGamesItem || !optionItem || !collectionItem)
        return false;
    startItem->setKeyboardDefault(true);

    const engine::Size area = getValidGameContentSize();
    const engine::Point origin = getValidGameContentOrigin();
    const engine::Point visibleOrigin = settings->getVisibleOrigin();

    const engine::Size icon = optionItem->getContentSize();
    optionItem->setPosition(visibleOrigin.x + kOptionIconGap + icon.width / 2,
                            origin.y + area.height - kOptionIconGap - icon.height / 2);

    const float gap = (area.width - 2 * kButtonWidth) / 3;
    const float leftX = origin.x + gap + kButtonWidth / 2;
    const float rightX = origin.x + area.width - gap - kButtonWidth / 2;
    float y = origin.y + kGridBottom;
    moreGamesItem->setPosition(leftX, y + moreGamesItem->getContentSize().height / 2);
    collectionItem->setPosition(rightX, y + collectionItem->getContentSize().height / 2);
    y += collectionItem->getContentSize().height + kGridRowGap;
    rankingItem->setPosition(rightX, y + rankingItem->getContentSize().height / 2);
    startItem->setPosition(leftX, y + startItem->getContentSize().height / 2);

    std::vector<engine::MenuItem*> items = {moreGamesItem, rankingItem, startItem, optionItem};
    if (kOfferCollection)
        items.push_back(collectionItem);
    engine::assignRetained(titleMenu, engine::Menu::createWithArray(items));
    if (!titleMenu)
        return false;
    titleMenu->setPosition(0, 0);
    titleMenu->setContentSize(getBackgroundContentSize());
    addChild(titleMenu);
    return true;
}

bool SceneTitle::addOptionLayer()
{
    engine::assignRetained(optionLayer, MyOptionLayer::create(getBackgroundContentSize(), getValidGameContentSize(),
                                                              getValidGameContentOrigin()));
    if (!optionLayer)
        return false;
    optionLayer->setPosition(0, 0);
    optionLayer->setVisible(false);
    optionLayer->setOptionLayerCloseEventListener(this);
    addChild(optionLayer);
    return true;
}

void SceneTitle::onHide(int) {}

void SceneTitle::onUpdate(int mode, float)
{
    if (mode != MODE_ENABLE_MENU)
        return;
    titleMenu->setEnabled(true);
    setNextMode(MODE_IDLE);
}

void SceneTitle::onResponseCode(int, int, int, int) {}

// Once a change to another scene has begun, this scene is no longer the one the player acts on.
bool SceneTitle::isCurrent() const
{
    return sceneManager->getCurrentIndex() == SCENE_INDEX_TITLE;
}

void SceneTitle::onMenuStart(engine::Ref*)
{
    if (isTransitionMode())
        return;
    playClick();
    changeScene(SCENE_INDEX_SELECT);
}

// Opening the leaderboards changes nothing in the scene, so it is allowed during a mode change.
void SceneTitle::onMenuRanking(engine::Ref*)
{
    sendGAEvent("Game Center", "Scene Title", "Click", 0);
    playClick();
    AConnector::sharedConnector()->showLeaderboard(nullptr);
}

void SceneTitle::onMenuMoreGames(engine::Ref*)
{
    if (isTransitionMode())
        return;
    sendGAEvent("More Games", "Scene Title", "Click", 0);
    playClick();
    AConnector::sharedConnector()->openGooglePlay(MyGameLinks::kPublisherSearch);
}

// The music plays while the options are open, so that the player hears the music volume.
void SceneTitle::onMenuOption(engine::Ref*)
{
    if (isTransitionMode())
        return;
    sendGAEvent("Show Option", "Scene Title", "Click", 0);
    optionLayer->initialize();
    playClick();
    engine::AudioEngine::getInstance()->playBackgroundMusic(MySounds::kMusic, true);
    setNextMode(MODE_OPTION);
    optionLayer->setVisible(true);
    titleMenu->setEnabled(false);
}

void SceneTitle::onMenuCollection(engine::Ref*)
{
    if (isTransitionMode())
        return;
    playClick();
    changeScene(SCENE_INDEX_COLLECTION);
}

void SceneTitle::onOptionLayerClose()
{
    setNextMode(MODE_ENABLE_MENU);
}

// The options are judged by the layer itself, which is open from the press of the icon to OK or
// Cancel, even when the mode has not caught up within the frame. A second back key while the host is
// already asking must not save the asking mode as the mode to return to, or a cancelled question
// would leave the title asking for ever.
void SceneTitle::onBackPressed(int mode)
{
    if (!isCurrent())
        return;
    if (optionLayer->isVisible()) {
        optionLayer->cancel();
        return;
    }
    if (mode == MODE_EXIT_QUESTION || getNextMode() == MODE_EXIT_QUESTION)
        return;
    modeBeforeExit = getNextMode();
    setNextMode(MODE_EXIT_QUESTION);
    requestExit();
}

// Only an open question returns: a host that repeats its answer, or answers unasked, must not take
// the title out of its options (which would wake the buttons under them).
void SceneTitle::onExitCancel(int)
{
    if (getNextMode() != MODE_EXIT_QUESTION)
        return;
    setNextMode(modeBeforeExit);
}

void SceneTitle::onExitDone(int) {}

void SceneTitle::onMenuPressed(int) {}
