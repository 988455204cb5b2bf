/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/ISceneRequestListener.h"

ISceneRequestListener::~ISceneRequestListener() = default;
