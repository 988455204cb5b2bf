/*
 * Holds the interface's destructor; sharedListener is defined beside the scene manager.
 */
#include "framework/scene/ISceneRequestListener.h"

ISceneRequestListener::~ISceneRequestListener() = default;
