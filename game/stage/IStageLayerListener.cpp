/*
 * Holds the single out-of-line definition of this interface's virtual destructor.
 */
#include "game/stage/IStageLayerListener.h"

IStageLayerListener::~IStageLayerListener() = default;
