/*
 * Defines the interface's virtual destructor once, outside the header.
 */
#include "game/stage/IJewelLayerListener.h"

IJewelLayerListener::~IJewelLayerListener() = default;
