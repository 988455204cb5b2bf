/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/IVolumeChangeEventListener.h"

IVolumeChangeEventListener::~IVolumeChangeEventListener() = default;
