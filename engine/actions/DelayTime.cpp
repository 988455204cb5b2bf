/*
 * Creates an action that only lets its duration pass.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createInitialised<DelayTime>(&DelayTime::initWithDuration, duration);
}

} // namespace engine
