#pragma once

#include <cstdint>

#include "game/trap/LaserScript.h"
#include "game/trap/MyMovingLaserSprite.h"

// An infrared beam spanning the board that moves up and down from row to row along a looping script.
class MyMovingLaserHorizontalSprite : public MyMovingLaserSprite {
public:
    // One step of the script: move to `row`'s line in `duration` seconds after standing `wait` seconds.
    class Action {
    public:
        virtual ~Action() = default;

        // Refuses a duration of 0 or less and leaves the record unchanged.
        bool setAction(float duration_, std::int32_t row_, float wait_)
        {
            if (duration_ <= 0)
                return false;
            duration = duration_;
            row = row_;
            wait = wait_;
            return true;
        }

        float duration = 0;
        std::int32_t row = 0;
        float wait = 0;
    };

    static MyMovingLaserHorizontalSprite* createWithTexture(engine::Texture2D* texture);

    using MyMovingLaserSprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* sheet) override;

    void initailize() override;
    virtual void updateAction(float dt);
    virtual void addAction(const Action& action);

    const LaserScript<Action>& getScript() const { return script; }

protected:
    MyMovingLaserHorizontalSprite() = default;
    friend class MyTrapSprite;

private:
    LaserScript<Action> script;
};
