/*
 * Shows the rooms as a grid of tiles in a single menu, with a button back to the title, and starts
 * the play scene with the room that was picked. The grid is built once in onCreate from the
 * freshly reloaded results, which decide the open rooms and their stars; nothing refreshes it
 * afterwards. Each open tile carries its room number as its tag, which onMenuSelect reads back and
 * hands over in the scene parameter. Button touches are ignored during a transition or when
 * another scene is current.
 */
#include "game/scene/SceneSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "framework/scene/ASceneParameter.h"
#include "framework/scene/ISceneRequestListener.h"
#include "framework/ui/AUIRatingHorizontalBar.h"
#include "game/room/MyStageCatalogue.h"
#include "game/result/MyResultManager.h"
#include "game/result/ResultSheet.h"
#include "game/scene/MySceneIndex.h"
#include "game/scene/MySounds.h"
#include "game/scene/SceneMain.h"

namespace {

// Shares the menu with the tiles' tags, so it has to differ from every room number and from
// kLockedTag for getHomeItem to find the right child.
constexpr int kHomeTag = 100;
// Heights inside a tile are for the full tile size. A smaller grid scales the whole tile, and its
// number and stars shrink with it.
constexpr float kNumberBottom = 66;   // inside the tile, from its lower edge
// The room number is the tile's headline: drawn larger than its atlas glyphs, about its centre.
constexpr float kNumberScale = 1.4f;
constexpr float kStarsBottom = 47;
constexpr float kStarSpacing = 4;
constexpr float kHomeBottom = 9;

const char* const kOpenTileImage = "image/select_menu_item_background.png";
const char* const kLockedTileImage = "image/select_menu_item_lock_background.png";

} // namespace

SceneSelect* SceneSelect::create()
{
    return engine::createAutoreleased<SceneSelect>();
}

SceneSelect::~SceneSelect()
{
    engine::releaseAndClear(selectMenu);
}

// The row count is rounded up, so kColumns + 1 rooms need two rows. Beyond kRows rows the side
// shrinks in proportion, keeping the grid as high as kRows full tiles: twice the rows means half
// the side.
float SceneSelect::tileSide(int roomCount)
{
    const int rows = std::max(1, (roomCount + kColumns - 1) / kColumns);
    return rows <= kRows ? kTileSize : kTileSize * kRows / rows;
}

// Room 0 is at the top left and rooms run along the row. The left margin is worked out for a full
// row, so a shorter last row starts at the same left edge and is not centred.
engine::Point SceneSelect::tileCenter(int room, int roomCount, const engine::Size& background)
{
    const float side = tileSide(roomCount);
    const int column = room % kColumns;
    const int row = room / kColumns;
    const float left = (background.width - kColumns * side) / 2;
    return engine::Point(left + column * side + side / 2, background.height - kGridTop - row * side - side / 2);
}

// A room opens when the one before it has been cleared. Room 0 has none before it, and testing for
// it first also keeps -1 from being looked up.
bool SceneSelect::isOpen(int room)
{
    return room == 0 || MyResultManager::sharedManager()->getValue(room - 1).isCleard();
}

bool SceneSelect::onCreate(int, const ASceneParameter&)
{
    const engine::Size background = getBackgroundContentSize();
    engine::Sprite* const backgroundSprite = engine::Sprite::create("image/select_background.png");
    if (!backgroundSprite)
        return false;
    backgroundSprite->setAnchorPoint(engine::Point(0, 0));
    backgroundSprite->setPosition(0, 0);
    addChild(backgroundSprite);

    // Another game on the same data may have stored results since this one last read them.
    MyResultManager* const results = MyResultManager::sharedManager();
    results->reload();
    std::vector<engine::MenuItem*> items;
    engine::MenuItem* lastOpen = nullptr;   // Enter starts the furthest room open
    const int roomCount = MyStageCatalogue::getStageCount();
    const float scale = tileSide(roomCount) / kTileSize;
    for (int room = 0; room < roomCount; ++room) {
        engine::MenuItemImage* tile = nullptr;
        if (isOpen(room)) {
            tile = createOpenTile(room, results->getValue(room).getState());
            lastOpen = tile;
        } else {
            // Locked tiles call the same handler as open ones. What keeps them shut is their tag,
            // which must lie outside the range of room numbers that onMenuSelect accepts.
            tile = engine::MenuItemImage::create(kLockedTileImage, kLockedTileImage,
                                                 engine::Callback(this, &SceneSelect::onMenuSelect));
            if (tile)
                tile->setTag(kLockedTag);
        }
        if (!tile)
            return false;
        tile->setPosition(tileCenter(room, roomCount, background));
        if (scale < 1)
            tile->setScale(scale);
        // Tiles go in by room number and before the home button; getTile depends on this order.
        items.push_back(tile);
    }

    // Room 0 is always open, so this is null only for an empty catalogue.
    if (lastOpen)
        lastOpen->setKeyboardDefault(true);

    engine::MenuItemImage* const home = engine::MenuItemImage::create(
        "image/main_button_title.png", "image/main_button_title.png", engine::Callback(this, &SceneSelect::onMenuHome));
    if (!home)
        return false;
    home->setTag(kHomeTag);
    home->setPosition(background.width / 2, home->getContentSize().height / 2 + kHomeBottom);
    items.push_back(home);

    engine::assignRetained(selectMenu, engine::Menu::createWithArray(items));
    if (!selectMenu)
        return false;
    // The menu covers the background from its origin, so the centres from tileCenter apply
    // unchanged.
    selectMenu->setContentSize(background);
    selectMenu->setPosition(0, 0);
    addChild(selectMenu);

    setNextMode(0);
    return true;
}

// Rooms are numbered from 0, as in the play scene and in shared results.
engine::MenuItemImage* SceneSelect::createOpenTile(int room, int stars)
{
    engine::MenuItemImage* const tile = engine::MenuItemImage::create(
        kOpenTileImage, kOpenTileImage, engine::Callback(this, &SceneSelect::onMenuSelect));
    if (!tile)
        return nullptr;
    tile->setTag(room);

    // A failure from here on returns null, which makes onCreate fail as a whole.
    engine::LabelAtlas* const number =
        engine::LabelAtlas::create(std::to_string(room), "image/select_number_room.png", 14, 20, '/');
    if (!number)
        return nullptr;
    number->setAnchorPoint(engine::Point(0.5f, 0.5f));
    number->setPosition(kTileSize / 2, number->getContentSize().height / 2 + kNumberBottom);
    number->setScale(kNumberScale);
    tile->addChild(number);

    AUIRatingHorizontalBar* const bar = AUIRatingHorizontalBar::create(
        "image/select_menu_star_on.png", "image/select_menu_star_off.png", ResultSheet::kMaxStars, kStarSpacing);
    if (!bar)
        return nullptr;
    bar->setPosition((kTileSize - bar->getContentSize().width) / 2, kStarsBottom);
    // The stored clear state doubles as the star count. Values below 0 show no star and values
    // above the maximum a full bar.
    bar->setRating(std::clamp(stars, 0, ResultSheet::kMaxStars));
    tile->addChild(bar);
    return tile;
}

engine::MenuItemImage* SceneSelect::getTile(int room) const
{
    if (!selectMenu || room < 0 || room >= MyStageCatalogue::getStageCount())
        return nullptr;
    // The room number is the index among the menu's children. Locked tiles are returned as well.
    return dynamic_cast<engine::MenuItemImage*>(selectMenu->getChildren().at(static_cast<std::size_t>(room)));
}

engine::MenuItemImage* SceneSelect::getHomeItem() const
{
    // Looked up by tag because its index moves with the number of rooms.
    return selectMenu ? dynamic_cast<engine::MenuItemImage*>(selectMenu->getChildByTag(kHomeTag)) : nullptr;
}

void SceneSelect::onHide(int) {}

void SceneSelect::onUpdate(int, float) {}

void SceneSelect::onResponseCode(int, int, int, int) {}

bool SceneSelect::isCurrent() const
{
    return sceneManager->getCurrentIndex() == SCENE_INDEX_SELECT;
}

// The next mode makes a second touch in the same frame a transition-time touch, which is ignored.
void SceneSelect::leaveTo(int sceneIndex, const char* sound)
{
    setNextMode(1);
    if (sound)
        engine::AudioEngine::getInstance()->playEffect(sound);
    changeScene(sceneIndex);
}

void SceneSelect::onMenuSelect(engine::Ref* sender)
{
    const engine::MenuItemImage* const tile = dynamic_cast<engine::MenuItemImage*>(sender);
    if (!tile || isTransitionMode() || !isCurrent())
        return;
    // The range check turns away locked tiles.
    const int room = tile->getTag();
    if (room < 0 || room >= MyStageCatalogue::getStageCount())
        return;
    // The room has to be in the parameter before the scene changes, since the play scene receives
    // it in its onCreate.
    sceneManager->editSceneParameter(
        [room](ASceneParameter& parameter) { parameter.add(SceneMain::kParameterStageNo, room); });
    leaveTo(SCENE_INDEX_MAIN, MySounds::kOpenRoom);
}

void SceneSelect::onMenuHome(engine::Ref* sender)
{
    if (!dynamic_cast<engine::MenuItemImage*>(sender) || isTransitionMode() || !isCurrent())
        return;
    leaveTo(SCENE_INDEX_TITLE, MySounds::kClick);
}

// A second back key during the fade would build a second title.
void SceneSelect::onBackPressed(int)
{
    if (!isCurrent())
        return;
    // Leads to the same scene as the home button, but without the click sound and without setting
    // mode 1.
    changeScene(SCENE_INDEX_TITLE);
}
