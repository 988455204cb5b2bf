#pragma once

// The game's scene indices, as the scene table (MySceneChanger) knows them. The logo is the
// framework's own first scene.
enum MySceneIndex : int {
    SCENE_INDEX_LOGO = -1,
    SCENE_INDEX_TITLE = 0,
    SCENE_INDEX_SELECT = 1,
    SCENE_INDEX_COLLECTION = 2,
    SCENE_INDEX_MAIN = 3,
};
