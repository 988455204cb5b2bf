#pragma once

#include "game/trap/MyTrapSprite.h"

// The common base of the beams that move across the board along a script.
class MyMovingLaserSprite : public MyTrapSprite {
protected:
    MyMovingLaserSprite() = default;
};

// What the vertical and the horizontal beam share, the axes exchanged: the schedule, the restart and
// the frames of the script. `Laser` holds the script (`script`, a LaserScript of its records) and
// names the line a record goes to (`lineOf`), where a line lies on the moving axis (`lineCenter`) and
// where the beam stands at a place on that axis (`placedAt`).
template <class Laser>
class MyMovingLaserAlongAxis : public MyMovingLaserSprite {
public:
    using MyMovingLaserSprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* sheet) override
    {
        if (!MyMovingLaserSprite::initWithTexture(sheet))
            return false;
        schedule(&MyMovingLaserAlongAxis::updateAction, 0);
        return true;
    }

    void initailize() override
    {
        MyMovingLaserSprite::initailize();
        actionEnabled = true;
        float along = 0;
        if (laser().script.restart(&Laser::lineOf, &Laser::lineCenter, along))
            setPosition(Laser::placedAt(along));
    }

    virtual void updateAction(float dt)
    {
        if (!actionEnabled)
            return;
        float along = 0;
        if (laser().script.advance(dt, &Laser::lineOf, &Laser::lineCenter, along))
            setPosition(Laser::placedAt(along));
    }

protected:
    MyMovingLaserAlongAxis() = default;

private:
    Laser& laser() { return static_cast<Laser&>(*this); }
};
