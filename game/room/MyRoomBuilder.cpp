/*
 * Turns each record of a room's table into calls on the jewel layer. All jewel calls end in one
 * loop over cells, while moving traps take two stages: the sprite is made first, then one action
 * per record is appended to it. Refusals go through one private method that counts and logs them.
 * The lists are read during the call and not kept, because an initializer_list does not keep its
 * elements alive beyond the caller's statement.
 */
#include "game/room/MyRoomBuilder.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/trap/MyCamaraSprite.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyMovingLaserHorizontalSprite.h"
#include "game/trap/MyMovingLaserVerticalSprite.h"

namespace {

// Fills one script record per step and appends it. A record the trap refuses (a duration of 0 or
// less, which no room writes) is left out rather than appended empty; answers how many were.
template <class Laser>
int appendLaserScript(Laser* laser, MyRoomBuilder::LaserScript script)
{
    // Counted here and reported by the caller, which knows the laser's column or row.
    int refusedSteps = 0;
    for (const MyRoomBuilder::LaserStep& step : script) {
        typename Laser::Action action;
        if (action.setAction(step.duration, step.line, step.wait))
            laser->addAction(action);
        else
            ++refusedSteps;
    }
    return refusedSteps;
}

} // namespace

MyRoomBuilder::MyRoomBuilder(MyJewelLayer* jewelLayer_) : jewelLayer(jewelLayer_)
{
}

// Fixed and moving lasers pass 0 for the coordinate they do not have, so a vertical laser refused
// at column 3 is logged as (3, 0).
void MyRoomBuilder::refused(const char* what, int column, int row)
{
    ++failureCount;
    engine::log("room: could not place %s at (%d, %d)", what, column, row);
}

void MyRoomBuilder::addJewels(MyJewelLayer::JewelFunction colour, Cells cells)
{
    for (const MyTablePosition& cell : cells) {
        if (!jewelLayer->addJewel(colour, cell.column, cell.row))
            refused("a jewel", cell.column, cell.row);
    }
}

void MyRoomBuilder::jewels(MyJewelLayer::JewelFunction colour, Cells cells)
{
    addJewels(colour, cells);
}

void MyRoomBuilder::jewelsOfOneRandomColour(Cells cells)
{
    // The colour is drawn once, before the loop over the cells, so the whole group shares it.
    addJewels(jewelLayer->getJewelFunctionAtRandom(), cells);
}

void MyRoomBuilder::jewelsOfRandomColours(std::initializer_list<Cells> groups)
{
    std::vector<MyJewelLayer::JewelFunction> colours;
    jewelLayer->getJewelFunctionArrayAtRandom(static_cast<int>(groups.size()), colours);

    std::size_t index = 0;
    for (const Cells& group : groups) {
        // If fewer colours come back than there are groups, the remaining groups get a null colour
        // instead of a read past the vector's end.
        addJewels(index < colours.size() ? colours[index] : nullptr, group);
        ++index;
    }
}

void MyRoomBuilder::lasersVertical(std::initializer_list<int> columns)
{
    for (const int column : columns) {
        if (!jewelLayer->addInfraredLaserVertical(column))
            refused("a vertical laser", column, 0);
    }
}

void MyRoomBuilder::lasersHorizontal(std::initializer_list<int> rows)
{
    for (const int row : rows) {
        if (!jewelLayer->addInfraredLaserHorizontal(row))
            refused("a horizontal laser", 0, row);
    }
}

void MyRoomBuilder::movingLaserVertical(int column, LaserScript script)
{
    MyMovingLaserVerticalSprite* laser = jewelLayer->addMovingInfraredLaserVertical(column);
    // The null test comes first, so the script is appended only to a laser that exists. Refused
    // steps count as one failure together: a script with two bad steps adds 1.
    if (!laser)
        refused("a moving vertical laser", column, 0);
    else if (appendLaserScript(laser, script) > 0)
        refused("a laser move", column, 0);
}

void MyRoomBuilder::movingLaserHorizontal(int row, LaserScript script)
{
    MyMovingLaserHorizontalSprite* laser = jewelLayer->addMovingInfraredLaserHorizontal(row);
    if (!laser)
        refused("a moving horizontal laser", 0, row);
    else if (appendLaserScript(laser, script) > 0)
        refused("a laser move", 0, row);
}

void MyRoomBuilder::camera(int column, int row, float defaultRotation, CameraScript script)
{
    MyCamaraSprite* camera = jewelLayer->addCamera(column, row);
    if (!camera) {
        refused("a camera", column, row);
        // Without a sprite there is nothing to append to, so a refused camera counts once and its
        // turns are not looked at.
        return;
    }
    camera->setDefaultRotation(defaultRotation);
    for (const CameraTurn& turn : script) {
        MyCamaraSprite::Action action;
        if (action.setAction(turn.duration, turn.angle, turn.wait))
            camera->addAction(action);
        else
            refused("a camera turn", column, row);
    }
}

void MyRoomBuilder::guardRobot(int column, int row, RobotRoute route)
{
    MyGuardRobot* robot = jewelLayer->addGuardRobot(column, row);
    if (!robot) {
        refused("a guard robot", column, row);
        return;
    }
    // A refused leg is logged with its target cell, not the robot's start. The legs that remain
    // keep their order.
    for (const RobotLeg& leg : route) {
        MyGuardRobot::Action action;
        if (action.setAction(leg.cell.column, leg.cell.row, leg.duration, leg.wait))
            robot->addAction(action);
        else
            refused("a robot leg", leg.cell.column, leg.cell.row);
    }
}
