#pragma once

#include <cstdint>

#include "game/trap/LaserScript.h"
#include "game/trap/MyMovingLaserSprite.h"

// An infrared beam spanning the board that moves sideways from column to column along a looping script.
class MyMovingLaserVerticalSprite : public MyMovingLaserAlongAxis<MyMovingLaserVerticalSprite> {
public:
    // One step of the script: move to `column`'s line in `duration` seconds after standing `wait` seconds.
    class Action {
    public:
        virtual ~Action() = default;

        // Refuses a duration of 0 or less and leaves the record unchanged.
        bool setAction(float duration_, std::int32_t column_, float wait_)
        {
            if (duration_ <= 0)
                return false;
            duration = duration_;
            column = column_;
            wait = wait_;
            return true;
        }

        float duration = 0;
        std::int32_t column = 0;
        float wait = 0;
    };

    static MyMovingLaserVerticalSprite* createWithTexture(engine::Texture2D* texture);

    virtual void addAction(const Action& action);

    const LaserScript<Action>& getScript() const { return script; }

protected:
    MyMovingLaserVerticalSprite() = default;
    friend class MyTrapSprite;
    friend class MyMovingLaserAlongAxis<MyMovingLaserVerticalSprite>;

private:
    static int lineOf(const Action& action) { return action.column; }
    static float lineCenter(int column);
    static engine::Point placedAt(float x);

    LaserScript<Action> script;
};
