/*
 * Gives a one-sprite trap its restart and its touch test.
 */
#include "game/trap/MyTrapSprite.h"

MyTrapSprite* MyTrapSprite::createWithTexture(engine::Texture2D* texture)
{
    return createTrapWithTexture<MyTrapSprite>(texture);
}

void MyTrapSprite::initailize()
{
    MyTrapProtocol::initailize();
    // 255 is fully opaque, so a trap left faded shows again.
    setOpacity(255);
}

bool MyTrapSprite::collide(const engine::Point& point)
{
    return getBoundingBox().containsPoint(point);
}

void MyTrapSprite::pauseAction()
{
    MyTrapProtocol::pauseAction();
}
