#include "game/trap/MyCamaraSprite.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415927f;

// Reduces degrees into [0, 360).
double wrapDegrees(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

} // namespace

MyCamaraSprite* MyCamaraSprite::createWithTexture(engine::Texture2D* texture)
{
    return createTrapWithTexture<MyCamaraSprite>(texture);
}

bool MyCamaraSprite::initWithTexture(engine::Texture2D* sheet)
{
    if (!MyTrapSprite::initWithTexture(sheet))
        return false;
    schedule(&MyCamaraSprite::updateAction, 0);
    return true;
}

void MyCamaraSprite::addAction(const Action& action)
{
    script.actions.push_back(action);
}

void MyCamaraSprite::initailize()
{
    // The camera keeps its opacity: only the protocol's restart, not the trap sprite's.
    MyTrapProtocol::initailize();
    setRotation(defaultRotation);
    actionEnabled = true;

    script.reset();
    if (script.actions.empty())
        return;

    // The first turn takes its times from record 0 and its angle from record 1 (from record 0 in a
    // script of one).
    const Action& first = script.actions.front();
    const bool turnsOn = script.actions.size() >= 2;
    script.begin(turnsOn ? 1 : 0, getRotation(), turnsOn ? script.actions[1].angle : first.angle, first);
}

void MyCamaraSprite::updateAction(float dt)
{
    if (!actionEnabled)
        return;
    float angle = 0;
    if (script.advance(dt, false, [](const Action& next, float) { return next.angle; }, angle))
        setRotation(angle);
}

bool MyCamaraSprite::collide(const engine::Point& point)
{
    const engine::Point& pivot = getPosition();
    const double dx = point.x - pivot.x;
    const double dy = point.y - pivot.y;
    if (std::sqrt(dx * dx + dy * dy) > kReach * getScale())
        return false;

    // Bearing of the touch, clockwise from straight up like the node's rotation; 0 on the pivot.
    const double bearing = wrapDegrees(std::atan2(dx, dy) * 180.0 / kPi + 360.0);
    const double facing = wrapDegrees(getRotation());
    const double offAxis = std::fabs(std::fmod(bearing - facing + 540.0, 360.0) - 180.0);
    return offAxis <= kHalfOpening;
}
