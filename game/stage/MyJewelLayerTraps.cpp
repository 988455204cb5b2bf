// Placing the traps of a room on the jewel layer's board.
#include "game/stage/MyJewelLayer.h"

#include "engine/scene/SpriteBatchNode.h"
#include "game/stage/BoardGeometry.h"
#include "game/trap/MyCamaraSprite.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyMovingLaserHorizontalSprite.h"
#include "game/trap/MyMovingLaserVerticalSprite.h"

namespace {

constexpr const char* kVerticalLaser = "image/main_infrared_laser_vertical.png";
constexpr const char* kHorizontalLaser = "image/main_infrared_laser_horizontal.png";
constexpr const char* kCamera = "image/main_camera_l2.png";

// Cameras and robots stand with the point 50 above their lower edge on the cell centre.
constexpr float kStandHeight = 50;

// An anchor is a fraction of the node's size, so the 50 points are divided by the height: a
// picture 200 high gets 0.25, one 100 high gets 0.5. A height of 0 falls back to the middle
// instead of dividing by zero. The content size has to be set before this is called.
engine::Point standingAnchor(const engine::Node* node)
{
    const float height = node->getContentSize().height;
    return engine::Point(0.5f, height > 0 ? kStandHeight / height : 0.5f);
}

} // namespace

// The same object arrives twice, as the protocol for the driving list and as the node for retain
// and tag. The list holds raw pointers, so the retain keeps a listed trap alive independently of
// its parent.
void MyJewelLayer::enterTrap(MyTrapProtocol* trap, engine::Node* node, int trapTag)
{
    node->retain();
    node->setTag(trapTag);
    trapList.push_back(trap);
}

bool MyJewelLayer::addInfraredLaserVertical(int column)
{
    // Fixed and moving vertical beams pass the same batch member, so both kinds draw from one
    // batch and its texture.
    engine::SpriteBatchNode* batch = batchFor(verticalLaserBatch, kVerticalLaser, trapHolder);
    MyTrapSprite* laser = batch ? MyTrapSprite::createWithTexture(batch->getTexture()) : nullptr;
    // Leaving here, before enterTrap, keeps a null pointer out of trapList.
    if (!laser)
        return false;
    enterTrap(laser, laser, TRAP_TAG_LASER);
    batch->addChild(laser);
    laser->setPosition(board::columnCenterX(column), board::kMiddleY);
    return true;
}

bool MyJewelLayer::addInfraredLaserHorizontal(int row)
{
    // Horizontal beams use another image and so need a batch of their own; the sprite takes its
    // texture from the batch it is then added to.
    engine::SpriteBatchNode* batch = batchFor(horizontalLaserBatch, kHorizontalLaser, trapHolder);
    MyTrapSprite* laser = batch ? MyTrapSprite::createWithTexture(batch->getTexture()) : nullptr;
    if (!laser)
        return false;
    enterTrap(laser, laser, TRAP_TAG_LASER);
    batch->addChild(laser);
    laser->setPosition(board::kMiddleX, board::rowCenterY(row));
    return true;
}

// Returns the beam so that the caller can go on to configure it, or null when the batch or the
// sprite could not be made.
MyMovingLaserVerticalSprite* MyJewelLayer::addMovingInfraredLaserVertical(int column)
{
    engine::SpriteBatchNode* batch = batchFor(verticalLaserBatch, kVerticalLaser, trapHolder);
    MyMovingLaserVerticalSprite* laser =
        batch ? MyMovingLaserVerticalSprite::createWithTexture(batch->getTexture()) : nullptr;
    if (!laser)
        return nullptr;
    enterTrap(laser, laser, TRAP_TAG_LASER);
    batch->addChild(laser);
    engine::Point laserPosition;
    // The beam starts exactly where a fixed beam of this column would stand.
    getMovingInfraredLaserPositionVertical(column, laserPosition);
    laser->setPosition(laserPosition);
    return laser;
}

MyMovingLaserHorizontalSprite* MyJewelLayer::addMovingInfraredLaserHorizontal(int row)
{
    engine::SpriteBatchNode* batch = batchFor(horizontalLaserBatch, kHorizontalLaser, trapHolder);
    MyMovingLaserHorizontalSprite* laser =
        batch ? MyMovingLaserHorizontalSprite::createWithTexture(batch->getTexture()) : nullptr;
    if (!laser)
        return nullptr;
    enterTrap(laser, laser, TRAP_TAG_LASER);
    batch->addChild(laser);
    engine::Point laserPosition;
    // Only the row matters here; x is the middle of the board.
    getMovingInfraredLaserPositionHorizontal(row, laserPosition);
    laser->setPosition(laserPosition);
    return laser;
}

MyCamaraSprite* MyJewelLayer::addCamera(int column, int row)
{
    engine::SpriteBatchNode* batch = batchFor(cameraBatch, kCamera, trapHolder);
    MyCamaraSprite* camera = batch ? MyCamaraSprite::createWithTexture(batch->getTexture()) : nullptr;
    if (!camera)
        return nullptr;
    enterTrap(camera, camera, TRAP_TAG_WATCHER);
    // The camera's collide measures from its position and its rotation turns about the anchor, so
    // the anchor point and the cell centre have to coincide. Otherwise the picture and the field
    // of view would drift apart.
    camera->setAnchorPoint(standingAnchor(camera));
    batch->addChild(camera);
    camera->setPosition(board::cellCenter(column, row));
    return camera;
}

// A robot is a plain node with several pictures as children, so it goes straight into trapHolder
// and not into a batch.
MyGuardRobot* MyJewelLayer::addGuardRobot(int column, int row)
{
    MyGuardRobot* robot = MyGuardRobot::create();
    if (!robot)
        return nullptr;
    enterTrap(robot, robot, TRAP_TAG_WATCHER);
    // The robot's content size is 100 by 100, which gives the anchor 0.5 and a box reaching 50
    // points to each side of the cell centre.
    robot->setAnchorPoint(standingAnchor(robot));
    trapHolder->addChild(robot);
    // This place holds until the robot's restart, which moves it to the cell of its first script
    // record if it has one.
    robot->setPosition(board::cellCenter(column, row));
    return robot;
}

// Overwrites the whole point: x follows the column, y is fixed at the middle of the board.
void MyJewelLayer::getMovingInfraredLaserPositionVertical(int column, engine::Point& point) const
{
    point = engine::Point(board::columnCenterX(column), board::kMiddleY);
}

void MyJewelLayer::getMovingInfraredLaserPositionHorizontal(int row, engine::Point& point) const
{
    point = engine::Point(board::kMiddleX, board::rowCenterY(row));
}
