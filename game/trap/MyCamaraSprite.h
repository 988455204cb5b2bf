#pragma once

#include <vector>

#include "game/trap/MyTrapSprite.h"
#include "game/trap/ScriptClock.h"

// A surveillance camera turning about the centre of its cell along a looping script. It catches a
// touch inside its field of view: a sector of radius 250 points and 2 × 11.31 degrees in front of it.
class MyCamaraSprite : public MyTrapSprite {
public:
    // One turn: by `angle` degrees (clockwise positive) in `duration` seconds after standing `wait`.
    class Action {
    public:
        virtual ~Action() = default;

        // Refuses a duration of 0 or less and leaves the record unchanged.
        bool setAction(float duration_, float angle_, float wait_)
        {
            if (duration_ <= 0)
                return false;
            duration = duration_;
            angle = angle_;
            wait = wait_;
            return true;
        }

        float duration = 0;
        float angle = 0;
        float wait = 0;
    };

    static constexpr float kReach = 250;
    static constexpr float kHalfOpening = 11.31f;

    static MyCamaraSprite* createWithTexture(engine::Texture2D* texture);

    using MyTrapSprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* sheet) override;

    void initailize() override;
    bool collide(const engine::Point& point) override;
    virtual void updateAction(float dt);
    virtual void addAction(const Action& action);

    // Takes effect at the next initailize().
    void setDefaultRotation(float degrees) { defaultRotation = degrees; }
    float getDefaultRotation() const { return defaultRotation; }

protected:
    MyCamaraSprite() = default;
    friend class MyTrapSprite;

private:
    std::vector<Action> actions;
    int actionIndex = 0;
    ScriptClock clock;
    float sweepAngle = 0;
    float startRotation = 0;
    float defaultRotation = 0;
};
