#pragma once

#include <cstdint>

#include "game/trap/LaserScript.h"
#include "game/trap/MyMovingLaserSprite.h"

// An infrared beam spanning the board that moves sideways from column to column along a looping script.
class MyMovingLaserVerticalSprite : public MyMovingLaserSprite {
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

    using MyMovingLaserSprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* sheet) override;

    void initailize() override;
    virtual void updateAction(float dt);
    virtual void addAction(const Action& action);

    const LaserScript<Action>& getScript() const { return script; }

protected:
    MyMovingLaserVerticalSprite() = default;
    friend class MyTrapSprite;

private:
    LaserScript<Action> script;
};
