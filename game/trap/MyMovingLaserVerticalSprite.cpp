#include "game/trap/MyMovingLaserVerticalSprite.h"

#include "game/stage/BoardGeometry.h"

MyMovingLaserVerticalSprite* MyMovingLaserVerticalSprite::createWithTexture(engine::Texture2D* texture)
{
    return createTrapWithTexture<MyMovingLaserVerticalSprite>(texture);
}

void MyMovingLaserVerticalSprite::addAction(const Action& action)
{
    script.actions.push_back(action);
}

float MyMovingLaserVerticalSprite::lineCenter(int column)
{
    return board::columnCenterX(column);
}

engine::Point MyMovingLaserVerticalSprite::placedAt(float x)
{
    return engine::Point(x, board::kMiddleY);
}
