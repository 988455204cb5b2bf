/*
 * Gives the listener interface's virtual destructor its single out-of-line definition.
 */
#include "game/scene/IOptionLayerCloseEventListener.h"

IOptionLayerCloseEventListener::~IOptionLayerCloseEventListener() = default;
