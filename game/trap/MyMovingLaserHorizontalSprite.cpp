/*
 * Moves a beam up and down: the script turns frame time into a y, while x stays at the board's
 * middle. Records enter through addAction, initailize restarts the script, and updateAction then
 * advances it.
 */
#include "game/trap/MyMovingLaserHorizontalSprite.h"

#include "game/stage/BoardGeometry.h"

namespace {

int lineOf(const MyMovingLaserHorizontalSprite::Action& action)
{
    return action.row;
}

float lineCenter(int row)
{
    return board::rowCenterY(row);
}

} // namespace

MyMovingLaserHorizontalSprite* MyMovingLaserHorizontalSprite::createWithTexture(engine::Texture2D* texture)
{
    return createTrapWithTexture<MyMovingLaserHorizontalSprite>(texture);
}

bool MyMovingLaserHorizontalSprite::initWithTexture(engine::Texture2D* sheet)
{
    if (!MyMovingLaserSprite::initWithTexture(sheet))
        return false;
    schedule(&MyMovingLaserHorizontalSprite::updateAction, 0);
    return true;
}

void MyMovingLaserHorizontalSprite::addAction(const Action& action)
{
    script.actions.push_back(action);
}

void MyMovingLaserHorizontalSprite::initailize()
{
    MyMovingLaserSprite::initailize();
    actionEnabled = true;

    float y = 0;
    // On false the beam stays where it was, so the initial 0 in y is not used as a position.
    if (script.restart(lineOf, lineCenter, y))
        setPosition(board::kMiddleX, y);
}

void MyMovingLaserHorizontalSprite::updateAction(float dt)
{
    // Returning before advance stops the script's time too, so a resumed beam carries on without
    // skipping ahead.
    if (!actionEnabled)
        return;
    float y = 0;
    if (script.advance(dt, lineOf, lineCenter, y))
        setPosition(board::kMiddleX, y);
}
