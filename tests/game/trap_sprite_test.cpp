/*
 * Checks what traps have in common: catching by bounding box for a plain laser, the switches for
 * the script and the caught animation, and the conversion between a trap's node side and its
 * MyTrapProtocol side. No frames are run, so each result follows directly from the calls before
 * it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/trap/MyGuardRobot.h"
#include "game/trap/MyTrapSprite.h"
#include "tests/game/trap_support.h"

namespace {

class TrapSprite : public EngineFixture {};

TEST_F(TrapSprite, AFixedLaserCatchesInsideItsBoundingBoxEdgesIncluded)
{
    Held<MyTrapSprite> laser(MyTrapSprite::createWithTexture(verticalLaserTexture()));
    laser->setPosition(160, 408);   // a beam 24 × 600 over column 0

    struct Case {
        engine::Point point;
        bool caught;
    };
    // Centred on (160, 408), the beam covers x 148 to 172 and y 108 to 708; the misses lie a tenth
    // of a point beyond each side.
    const Case cases[] = {
        {{160, 408}, true},   {{148, 108}, true},   {{172, 708}, true},   {{148, 400}, true},
        {{147.9f, 400}, false}, {{172.1f, 400}, false}, {{160, 708.1f}, false}, {{160, 107.9f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laser->collide(c.point), c.caught) << c.point.x << "," << c.point.y;
}

TEST_F(TrapSprite, InitailizeEnablesTheScriptAndRestoresFullOpacity)
{
    Held<MyTrapSprite> laser(MyTrapSprite::createWithTexture(verticalLaserTexture()));
    EXPECT_FALSE(laser->isActionEnabled()) << "a trap that was never initialised stays still";

    // Starting from transparent means the 255 below can only come from initailize.
    laser->setOpacity(0);
    laser->initailize();
    EXPECT_TRUE(laser->isActionEnabled());
    EXPECT_EQ(laser->getOpacity(), 255);

    laser->pauseAction();
    EXPECT_FALSE(laser->isActionEnabled());
    EXPECT_TRUE(laser->collide(laser->getPosition())) << "a paused trap still catches";
    laser->restoreAction();
    EXPECT_TRUE(laser->isActionEnabled());

    laser->startAnimateCaughtInTrap();
    EXPECT_TRUE(laser->isAnimateCaughtInTrap());
    laser->stopAnimateCaughtInTrap();
    EXPECT_FALSE(laser->isAnimateCaughtInTrap());
}

TEST_F(TrapSprite, NodeAndProtocolCrossCastBothWays)
{
    Held<MyTrapSprite> laser(MyTrapSprite::createWithTexture(verticalLaserTexture()));
    Held<MyGuardRobot> robot(MyGuardRobot::create());

    // Node and protocol are separate bases of a trap, so their addresses may differ. The
    // compiler's own conversions therefore serve as the reference for toNode and fromNode.
    MyTrapProtocol* laserTrap = laser.trap;
    MyTrapProtocol* robotTrap = robot.trap;
    EXPECT_EQ(MyTrapProtocol::toNode(laserTrap), static_cast<engine::Node*>(laser.trap));
    EXPECT_EQ(MyTrapProtocol::toNode(robotTrap), static_cast<engine::Node*>(robot.trap));
    EXPECT_EQ(MyTrapProtocol::fromNode(MyTrapProtocol::toNode(laserTrap)), laserTrap);
    EXPECT_EQ(MyTrapProtocol::fromNode(MyTrapProtocol::toNode(robotTrap)), robotTrap);

    engine::Sprite* plain = engine::Sprite::create("image/main_jewel_red.png");
    // A node may be no trap at all, so fromNode has to test the real type and answer null.
    EXPECT_EQ(MyTrapProtocol::fromNode(plain), nullptr);
    EXPECT_EQ(MyTrapProtocol::fromNode(nullptr), nullptr);
}

} // namespace
