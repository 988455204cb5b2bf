/*
 * Holds one process-wide list of listener pointers it does not own, and sends every event through
 * tell(). Each handler only wraps its arguments in a lambda; tell() walks a copy of the list and
 * asks isListening() before every call, so a handler may add or remove listeners.
 */
#include "game/stage/GameEvents.h"

#include <algorithm>

GameEvents& GameEvents::shared()
{
    static GameEvents events;
    return events;
}

void GameEvents::addListener(IGameEventListener* listener)
{
    // Null and duplicates are dropped, so a listener added twice still hears each event once.
    if (listener && !isListening(listener))
        listeners.push_back(listener);
}

void GameEvents::removeListener(IGameEventListener* listener)
{
    // A pointer that was never added leaves the list as it is.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

bool GameEvents::isListening(const IGameEventListener* listener) const
{
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

void GameEvents::onJewelTaken(int column, int row, int jewelTag)
{
    tell([&](IGameEventListener& each) { each.onJewelTaken(column, row, jewelTag); });
}

void GameEvents::onMiss(const engine::Point& location)
{
    tell([&](IGameEventListener& each) { each.onMiss(location); });
}

void GameEvents::onTrap(int trapTag, int lifeLeft)
{
    tell([&](IGameEventListener& each) { each.onTrap(trapTag, lifeLeft); });
}

void GameEvents::onStageModeChanged(int mode)
{
    tell([&](IGameEventListener& each) { each.onStageModeChanged(mode); });
}

void GameEvents::onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best)
{
    tell([&](IGameEventListener& each) { each.onResultShown(stageNo, clearState, sheet, best); });
}
