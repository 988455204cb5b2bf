#pragma once

#include "engine/core/Geometry.h"

// What the jewel layer asks of the room it belongs to: whether touches count now, and every jewel
// taken, miss, trap touched and the last jewel. The room (MyAbstractStageLayer) implements it, so the
// jewel layer needs to know nothing of the room.
class IJewelLayerListener {
public:
    virtual ~IJewelLayerListener();
    virtual int getLife() const = 0;
    virtual bool isPlayMode() const = 0;
    virtual bool isAnimateCautionLayer() const = 0;
    virtual void updateCountOfJewels(int remaining, int total) = 0;
    virtual void onGetJewel(const engine::Point& point, int jewelTag) = 0;
    virtual void onMiss(const engine::Point& point) = 0;
    virtual void onTrap(int trapTag) = 0;
    virtual void onMissionComplete() = 0;
};
