/*
 * Walks a robot from cell to cell along its script, showing one of four pictures according to the
 * direction of the walk. The script is filled first; initailize puts the robot on the first cell
 * and begins the walk to the second, and the per-frame update moves it on and turns it at each new
 * target. A touch anywhere in its box counts as a hit.
 */
#include "game/trap/MyGuardRobot.h"

#include <cmath>

#include "engine/renderer/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "game/stage/BoardGeometry.h"

namespace {

constexpr const char* kImage = "image/main_robot_animation.png";
constexpr float kFrame = 100;
constexpr float kPi = 3.1415927f;

// Entry i of the table below becomes sprites[i], which is later picked by direction, so the order
// of the entries must match the Direction values.
struct Picture {
    float frameX;
    bool flipped;
    bool visible;
};

// Left (and, mirrored, right), down the screen, up the screen.
constexpr Picture kPictures[4] = {
    {0, false, false},
    {0, true, false},
    {kFrame, false, true},
    {2 * kFrame, false, false},
};

} // namespace

MyGuardRobot* MyGuardRobot::create()
{
    return engine::createAutoreleased<MyGuardRobot>();
}

MyGuardRobot::~MyGuardRobot()
{
    for (engine::Sprite*& sprite : sprites)
        engine::releaseAndClear(sprite);
    // The shown picture holds a second reference besides the one in the array, so it is released
    // separately.
    engine::releaseAndClear(currentSprite);
}

bool MyGuardRobot::init()
{
    if (!Node::init())
        return false;

    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kImage);
    setContentSize(engine::Size(kFrame, kFrame));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Picture& picture = kPictures[i];
        // Left and right share the frame at x = 0, the second mirrored; the other two frames start
        // at 100 and 200.
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(texture, engine::Rect(picture.frameX, 0, kFrame, kFrame));
        if (!sprite)
            return false;
        sprite->retain();
        sprites[i] = sprite;
        sprite->setFlipX(picture.flipped);
        sprite->setPosition(kFrame / 2, kFrame / 2);
        sprite->setVisible(picture.visible);
        sprite->setCascadeColorEnabled(true);
        sprite->setCascadeOpacityEnabled(true);
        addChild(sprite);
    }
    // Fading the robot fades the picture it shows.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    schedule(&MyGuardRobot::updateAction, 0);
    return true;
}

void MyGuardRobot::addAction(const Action& action)
{
    script.actions.push_back(action);
}

void MyGuardRobot::showOnly(engine::Sprite* shown)
{
    for (engine::Sprite* sprite : sprites)
        sprite->setVisible(sprite == shown);
    engine::assignRetained(currentSprite, shown);
}

void MyGuardRobot::initailize()
{
    MyTrapProtocol::initailize();
    script.reset();
    // Facing down is the picture that remains if the script has fewer than two records.
    showOnly(sprites[DIRECTION_DOWN]);

    const std::vector<Action>& actions = script.actions;
    // An empty script leaves the robot where it was placed on the board.
    if (actions.empty())
        return;
    const engine::Point first = board::cellCenter(actions[0].column, actions[0].row);
    setPosition(first);
    // One record only places the robot; there is no second cell to walk to.
    if (actions.size() == 1)
        return;

    // The first walk goes to record 1's cell with record 1's times.
    const engine::Point next = board::cellCenter(actions[1].column, actions[1].row);
    script.begin(1, first, next - first, actions[1]);
    updateDirection(first.x, first.y, next.x, next.y);
}

void MyGuardRobot::updateAction(float dt)
{
    if (!actionEnabled)
        return;
    // A walk still places the robot at its exact end, and arrives on the next frame.
    const auto walkTo = [this](const Action& target, const engine::Point& end) {
        const engine::Point next = board::cellCenter(target.column, target.row);
        updateDirection(end.x, end.y, next.x, next.y);
        return next - end;
    };
    engine::Point place;
    if (script.advance(dt, true, walkTo, place))
        setPosition(place);
}

void MyGuardRobot::updateDirection(float fromX, float fromY, float toX, float toY)
{
    // Direction from the target back to the start, counter-clockwise from the positive x axis. In
    // 32-bit floats, where the exact diagonals come out as 45, 135, 225 and 315.
    const float angle = std::fmod(std::atan2(fromY - toY, fromX - toX) * 180.0f / kPi + 360.0f, 360.0f);

    // The hidden picture survives this release through the reference held by the array.
    if (currentSprite) {
        currentSprite->setVisible(false);
        engine::releaseAndClear(currentSprite);
    }

    // Left covers the two pieces around the zero angle, from 315 up and below 45, so it is the
    // default. An exact diagonal belongs to the range it opens: down and to the left gives 45 and
    // shows the robot facing down.
    Direction direction = DIRECTION_LEFT;
    if (angle >= 45 && angle < 135)
        direction = DIRECTION_DOWN;
    else if (angle >= 135 && angle < 225)
        direction = DIRECTION_RIGHT;
    else if (angle >= 225 && angle < 315)
        direction = DIRECTION_UP;

    engine::assignRetained(currentSprite, sprites[direction]);
    currentSprite->setVisible(true);
}

bool MyGuardRobot::collide(const engine::Point& point)
{
    // The box is the full 100 by 100 frame, whichever picture is shown and whatever its direction.
    return getBoundingBox().containsPoint(point);
}
