/*
 * Moves a beam sideways: the script turns frame time into an x, while y stays at the board's
 * middle. It takes its records from addAction and starts over in initailize.
 */
#include "game/trap/MyMovingLaserVerticalSprite.h"

#include "game/stage/BoardGeometry.h"

namespace {

int lineOf(const MyMovingLaserVerticalSprite::Action& action)
{
    return action.column;
}

float lineCenter(int column)
{
    return board::columnCenterX(column);
}

} // namespace

MyMovingLaserVerticalSprite* MyMovingLaserVerticalSprite::createWithTexture(engine::Texture2D* texture)
{
    return createTrapWithTexture<MyMovingLaserVerticalSprite>(texture);
}

bool MyMovingLaserVerticalSprite::initWithTexture(engine::Texture2D* sheet)
{
    if (!MyMovingLaserSprite::initWithTexture(sheet))
        return false;
    // Pausing clears actionEnabled and leaves this schedule in place, so restoring needs no new
    // one.
    schedule(&MyMovingLaserVerticalSprite::updateAction, 0);
    return true;
}

void MyMovingLaserVerticalSprite::addAction(const Action& action)
{
    script.actions.push_back(action);
}

void MyMovingLaserVerticalSprite::initailize()
{
    MyMovingLaserSprite::initailize();
    actionEnabled = true;

    float x = 0;
    if (script.restart(lineOf, lineCenter, x))
        setPosition(x, board::kMiddleY);
}

void MyMovingLaserVerticalSprite::updateAction(float dt)
{
    if (!actionEnabled)
        return;
    float x = 0;
    // The beam is placed only when advance answers true; in other frames, such as those of a wait,
    // it keeps its position.
    if (script.advance(dt, lineOf, lineCenter, x))
        setPosition(x, board::kMiddleY);
}
