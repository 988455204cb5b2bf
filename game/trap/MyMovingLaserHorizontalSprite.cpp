#include "game/trap/MyMovingLaserHorizontalSprite.h"

#include "game/stage/BoardGeometry.h"

MyMovingLaserHorizontalSprite* MyMovingLaserHorizontalSprite::createWithTexture(engine::Texture2D* texture)
{
    return createTrapWithTexture<MyMovingLaserHorizontalSprite>(texture);
}

void MyMovingLaserHorizontalSprite::addAction(const Action& action)
{
    script.actions.push_back(action);
}

float MyMovingLaserHorizontalSprite::lineCenter(int row)
{
    return board::rowCenterY(row);
}

engine::Point MyMovingLaserHorizontalSprite::placedAt(float y)
{
    return engine::Point(board::kMiddleX, y);
}
