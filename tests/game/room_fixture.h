#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/app/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/room/MyStageCatalogue.h"
#include "game/stage/BoardGeometry.h"
#include "game/stage/MyAbstractStageLayer.h"
#include "game/stage/MyJewelLayer.h"
#include "game/stage/MyTablePosition.h"
#include "support/EngineFixture.h"
#include "support/RoomPlayer.h"

// Rooms built through the catalogue on the null backend, on a plain running scene, so that only the
// test starts attempts. The content and visible areas are the whole design screen. The device
// language is English unless a test says otherwise.
class RoomFixture : public EngineFixture {
protected:
    static constexpr int kRoomCount = MyStageCatalogue::kStageCount;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Application::setCurrentLanguage(engine::LanguageType::English);
        host = runNewScene();
    }

    void TearDown() override
    {
        engine::Application::resetCurrentLanguage();
        EngineFixture::TearDown();
    }

    // Builds room `stageNo` and puts it on the scene in place of the previous room; not yet started.
    MyAbstractStageLayer* buildRoom(int stageNo)
    {
        const engine::Point origin(0, 0);
        const engine::Size screen(720, 960);
        MyAbstractStageLayer* room = MyStageCatalogue::create(stageNo, StageFrame{nullptr, origin, screen, origin, screen});
        if (!room)
            return nullptr;
        if (current)
            current->removeFromParent();
        host->addChild(room);
        current = room;
        return room;
    }

    // Builds the room and prepares its first attempt.
    MyAbstractStageLayer* startRoom(int stageNo)
    {
        MyAbstractStageLayer* room = buildRoom(stageNo);
        if (room)
            room->initialize();
        return room;
    }

    RoomPlayer playerFor(MyAbstractStageLayer* room) { return RoomPlayer(backend(), room); }

    engine::Scene* host = nullptr;

private:
    MyAbstractStageLayer* current = nullptr;
};

// The jewel tag (colour) of every cell of the board by cell index, 0 where there is no jewel.
inline std::vector<int> jewelTagsByCell(MyAbstractStageLayer* room)
{
    std::vector<int> tags(board::kColumns * board::kRows, 0);
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            if (engine::Sprite* jewel = room->getJewelLayer()->getJewel(column, row))
                tags[board::cellIndex(column, row)] = jewel->getTag();
        }
    }
    return tags;
}
