#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"
#include "game/trap/MyTrapProtocol.h"
#include "game/trap/ScriptedMotion.h"

namespace engine {
class Sprite;
}

// A guard robot walking a looping route from cell to cell, showing the picture that faces its way.
// It catches a touch on the 100-point square it stands on (or walks through).
class MyGuardRobot : public engine::Node, public MyTrapProtocol {
public:
    // One leg of the route: after standing `wait` seconds, walk to (column, row) in `duration` seconds.
    class Action {
    public:
        virtual ~Action() = default;

        // Refuses a duration of 0 or less and leaves the record unchanged.
        bool setAction(std::int32_t column_, std::int32_t row_, float duration_, float wait_)
        {
            if (duration_ <= 0)
                return false;
            column = column_;
            row = row_;
            duration = duration_;
            wait = wait_;
            return true;
        }

        std::int32_t column = 0;
        std::int32_t row = 0;
        float duration = 0;
        float wait = 0;
    };

    // The direction pictures, in the order of `sprites`.
    enum Direction { DIRECTION_LEFT = 0, DIRECTION_RIGHT = 1, DIRECTION_DOWN = 2, DIRECTION_UP = 3 };

    static MyGuardRobot* create();
    ~MyGuardRobot() override;
    bool init() override;

    void initailize() override;
    bool collide(const engine::Point& point) override;
    virtual void addAction(const Action& action);
    virtual void updateAction(float dt);
    // Shows the picture for a walk from (fromX, fromY) to (toX, toY).
    void updateDirection(float fromX, float fromY, float toX, float toY);

    engine::Sprite* getSprite(Direction direction) const { return sprites[direction]; }
    engine::Sprite* getCurrentSprite() const { return currentSprite; }

protected:
    MyGuardRobot() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

private:
    void showOnly(engine::Sprite* sprite);

    std::array<engine::Sprite*, 4> sprites{};
    ScriptedMotion<Action, engine::Point> script;   // of the position
    engine::Sprite* currentSprite = nullptr;
};
