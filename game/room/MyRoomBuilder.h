#pragma once

#include <initializer_list>

#include "game/stage/MyJewelLayer.h"
#include "game/stage/MyTablePosition.h"

// Places a room's content on its jewel layer from plain records, one call per line of the room's
// table, so that a room reads as its data. Every call places its things at once, in order: the
// order of the calls is the order of the jewel layer's lists (which trap catches first) and the
// order of the random draws.
//
// A placement the jewel layer refuses (an occupied cell, a missing image) is logged and skipped; the
// room goes on without it.
class MyRoomBuilder {
public:
    using Cells = std::initializer_list<MyTablePosition>;

    // One move of a moving laser: to `line` (a column or a row) in `duration` s after `wait` s.
    struct LaserStep {
        float duration;
        int line;
        float wait;
    };
    // One turn of a camera: by `angle` degrees (clockwise positive) in `duration` s after `wait` s.
    struct CameraTurn {
        float duration;
        float angle;
        float wait;
    };
    // One leg of a guard robot's route: to `cell` in `duration` s after `wait` s.
    struct RobotLeg {
        MyTablePosition cell;
        float duration;
        float wait;
    };

    using LaserScript = std::initializer_list<LaserStep>;
    using CameraScript = std::initializer_list<CameraTurn>;
    using RobotRoute = std::initializer_list<RobotLeg>;

    explicit MyRoomBuilder(MyJewelLayer* jewelLayer);

    // Jewels of one named colour, given by its adder (&MyJewelLayer::addJewelRed, ...).
    void jewels(MyJewelLayer::JewelFunction colour, Cells cells);
    // Jewels of one colour drawn at random (one draw).
    void jewelsOfOneRandomColour(Cells cells);
    // Groups of jewels with distinct colours drawn at random: the first colour drawn goes to the first
    // group, and so on (one draw per group, all before any jewel is placed).
    void jewelsOfRandomColours(std::initializer_list<Cells> groups);

    void lasersVertical(std::initializer_list<int> columns);
    void lasersHorizontal(std::initializer_list<int> rows);
    void movingLaserVertical(int column, LaserScript script);
    void movingLaserHorizontal(int row, LaserScript script);
    void camera(int column, int row, float defaultRotation, CameraScript script);
    void guardRobot(int column, int row, RobotRoute route);

    // Placements refused so far.
    int failures() const { return failureCount; }

private:
    void addJewels(MyJewelLayer::JewelFunction colour, Cells cells);
    void refused(const char* what, int column, int row);

    MyJewelLayer* const jewelLayer;
    int failureCount = 0;
};
