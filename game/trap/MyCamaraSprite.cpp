/*
 * Turns a camera through its looping list of actions and tests whether a touch lies in its field
 * of view. Actions are added first; initailize then sets up the first turn, and the per-frame
 * update interpolates the rotation until the clock reports the end of a turn and the next record
 * is loaded. The collision test reads the node's current rotation, so it follows what is drawn.
 */
#include "game/trap/MyCamaraSprite.h"

#include <cmath>

namespace {

constexpr double kPi = 3.1415927f;

// Reduces degrees into [0, 360).
double wrapDegrees(double degrees)
{
    // The remainder keeps the sign of its input: -90 stays -90 and becomes 270, while 450 becomes
    // 90.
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
    actions.push_back(action);
}

void MyCamaraSprite::initailize()
{
    // The camera keeps its opacity: only the protocol's restart, not the trap sprite's.
    MyTrapProtocol::initailize();
    setRotation(defaultRotation);
    actionEnabled = true;

    clock.reset();
    sweepAngle = startRotation = 0;
    actionIndex = 0;
    if (actions.empty())
        return;

    const Action& first = actions.front();
    // The first turn mixes two records: times from record 0, angle from record 1. With angles 90
    // and -90 it turns by -90 in record 0's time; the following turns take time and angle from the
    // same record.
    clock.beginStep(first.duration, first.wait);
    startRotation = getRotation();
    if (actions.size() >= 2) {
        sweepAngle = actions[1].angle;
        actionIndex = 1;
    } else {
        // A lone record repeats, turning by its angle again and again.
        sweepAngle = first.angle;
    }
}

void MyCamaraSprite::updateAction(float dt)
{
    if (!actionEnabled)
        return;
    float fraction = 0;
    const ScriptClock::Phase phase = clock.advance(dt, false, fraction);
    if (phase == ScriptClock::Phase::Still || actions.empty())
        return;
    if (phase == ScriptClock::Phase::Moving) {
        setRotation(startRotation + fraction * sweepAngle);
        return;
    }

    // Computed from the start of the turn, not from the last frame, so the frame rate adds no
    // drift.
    const float end = startRotation + sweepAngle;
    setRotation(end);
    actionIndex = (actionIndex + 1) % static_cast<int>(actions.size());
    const Action& next = actions[actionIndex];
    sweepAngle = next.angle;
    startRotation = end;
    clock.beginStep(next.duration, next.wait);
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
    // Takes the shorter way round the circle: bearing 5 and facing 355 give 190 - 180 = 10, inside
    // the opening.
    const double offAxis = std::fabs(std::fmod(bearing - facing + 540.0, 360.0) - 180.0);
    return offAxis <= kHalfOpening;
}
