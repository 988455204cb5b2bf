#pragma once

#include "engine/core/Geometry.h"
#include "framework/scene/AScene.h"

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
}

// Scene 1, the room select: every room of the catalogue as a tile in a grid of four columns (the
// game's sixteen rooms: 4 × 4 tiles of kTileSize); more than four rows are made smaller to fit the
// same space. A room is open once the room before it has been cleared (room 0 always is); an open tile shows the room number and its stored
// stars and starts the room in the play scene, a locked tile shows a lock and does nothing. The home
// button and the back key lead to the title. The tiles show the store as it was when the scene was
// made; the scene is made anew every time it is entered.
class SceneSelect : public AScene {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;          // the rows that fit at kTileSize
    static constexpr float kTileSize = 135;
    static constexpr float kGridTop = 231;   // from the top of the design screen to the first row
    static constexpr int kLockedTag = -1;

    static SceneSelect* create();
    static SceneSelect* scene() { return create(); }
    ~SceneSelect() override;

    bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) override;
    void onHide(int nextSceneIndex) override;
    void onUpdate(int mode, float dt) override;
    void onResponseCode(int eventCode, int waitMode, int nextMode, int result) override;
    bool useAdBannerTop() override { return true; }
    bool useAdBannerBottom() override { return false; }
    bool isDefaultShowAdBannerTop() override { return true; }
    bool isDefaultShowAdBannerBottom() override { return false; }
    void onBackPressed(int mode) override;

    void onMenuSelect(engine::Ref* sender);
    void onMenuHome(engine::Ref* sender);

    // The side of every tile, for a select of `roomCount` rooms.
    static float tileSide(int roomCount);
    // The centre of room i's tile in the design screen, among `roomCount` rooms.
    static engine::Point tileCenter(int room, int roomCount, const engine::Size& background);
    // Whether room i may be played with the results stored now.
    static bool isOpen(int room);

    engine::Menu* getSelectMenu() const { return selectMenu; }
    // The tile of room i, null outside the catalogue; the home button.
    engine::MenuItemImage* getTile(int room) const;
    engine::MenuItemImage* getHomeItem() const;

protected:
    SceneSelect() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    engine::MenuItemImage* createOpenTile(int room, int stars);
    bool isCurrent() const;
    void leaveTo(int sceneIndex, const char* sound);

    engine::Menu* selectMenu = nullptr;
};
