#pragma once

#include "framework/scene/AScene.h"
#include "game/scene/IOptionLayerCloseEventListener.h"

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
}

class MyOptionLayer;

// Scene 0, the start screen: the robot bobbing over the background, Start (to the room select),
// Ranking (the host's leaderboards), More Games (the maker's page in the store) and the option icon,
// which opens the option layer over the title. The back key asks the host whether to leave the game.
class SceneTitle : public AScene, public IOptionLayerCloseEventListener {
public:
    enum Mode {
        MODE_ENABLE_MENU = 0,   // the next frame lets the menu take touches again
        MODE_IDLE = 1,
        MODE_OPTION = 2,        // the option layer is open; the menu takes no touches
        MODE_EXIT_QUESTION = 3, // the host is asking whether to leave
    };
    // The collection scene is an empty placeholder the player could leave only with the back key,
    // so its button is laid out (its height spaces the two rows) but not offered.
    static constexpr bool kOfferCollection = false;

    static SceneTitle* create();
    static SceneTitle* scene() { return create(); }
    ~SceneTitle() override;

    bool onCreate(int previousSceneIndex, const ASceneParameter& parameter) override;
    void onHide(int nextSceneIndex) override;
    void onUpdate(int mode, float dt) override;
    void onResponseCode(int eventCode, int waitMode, int nextMode, int result) override;
    bool useAdBannerTop() override { return true; }
    bool useAdBannerBottom() override { return false; }
    bool isDefaultShowAdBannerTop() override { return true; }
    bool isDefaultShowAdBannerBottom() override { return false; }
    void onExitDone(int mode) override;
    void onExitCancel(int mode) override;
    void onBackPressed(int mode) override;
    void onMenuPressed(int mode) override;

    void onOptionLayerClose() override;

    void onMenuStart(engine::Ref* sender);
    void onMenuRanking(engine::Ref* sender);
    void onMenuMoreGames(engine::Ref* sender);
    void onMenuOption(engine::Ref* sender);
    void onMenuCollection(engine::Ref* sender);

    MyOptionLayer* getOptionLayer() const { return optionLayer; }
    engine::Menu* getTitleMenu() const { return titleMenu; }
    engine::MenuItemImage* getStartItem() const { return startItem; }
    engine::MenuItemImage* getRankingItem() const { return rankingItem; }
    engine::MenuItemImage* getMoreGamesItem() const { return moreGamesItem; }
    engine::MenuItemImage* getOptionItem() const { return optionItem; }
    engine::MenuItemImage* getCollectionItem() const { return collectionItem; }
    engine::Sprite* getRobot() const { return robot; }

protected:
    SceneTitle() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    bool addBackground();
    bool addRobot();
    bool addMenu();
    bool addOptionLayer();
    bool isCurrent() const;

    MyOptionLayer* optionLayer = nullptr;
    engine::Menu* titleMenu = nullptr;
    int modeBeforeExit = 0;
    engine::MenuItemImage* startItem = nullptr;
    engine::MenuItemImage* rankingItem = nullptr;
    engine::MenuItemImage* moreGamesItem = nullptr;
    engine::MenuItemImage* optionItem = nullptr;
    engine::MenuItemImage* collectionItem = nullptr;
    engine::Sprite* robot = nullptr;
};
