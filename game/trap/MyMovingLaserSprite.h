#pragma once

#include "game/trap/MyTrapSprite.h"

// The common base of the beams that move across the board along a script.
class MyMovingLaserSprite : public MyTrapSprite {
protected:
    MyMovingLaserSprite() = default;
};
