/*
 * Defines the virtual destructor through which the manager deletes a game's table.
 */
#include "framework/scene/ISceneChangeListener.h"

ISceneChangeListener::~ISceneChangeListener() = default;
