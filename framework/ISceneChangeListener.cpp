/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/ISceneChangeListener.h"

ISceneChangeListener::~ISceneChangeListener() = default;
