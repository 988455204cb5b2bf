#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/EngineServices.h"
#include "engine/director/Scheduler.h"

namespace engine {

// The director is the one provider of what nodes ask of the engine.

SchedulerService& EngineServices::scheduler()
{
    return *Director::getInstance()->getScheduler();
}

ActionService& EngineServices::actionManager()
{
    return *Director::getInstance()->getActionManager();
}

Size EngineServices::winSize()
{
    return Director::getInstance()->getWinSize();
}

bool EngineServices::exist()
{
    return Director::getInstanceIfAny() != nullptr;
}

} // namespace engine
