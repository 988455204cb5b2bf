/*
 * Defines the destructor and the event bodies that do nothing, which run wherever a listener
 * overrides no handler.
 */
#include "game/stage/IGameEventListener.h"

IGameEventListener::~IGameEventListener() = default;

void IGameEventListener::onJewelTaken(int, int, int) {}
void IGameEventListener::onMiss(const engine::Point&) {}
void IGameEventListener::onTrap(int, int) {}
void IGameEventListener::onStageModeChanged(int) {}
void IGameEventListener::onResultShown(int, int, const ResultSheet&, int) {}
