/*
 * Defines the listener interface's virtual destructor out of line, in one place.
 */
#include "framework/ui/IVolumeChangeEventListener.h"

IVolumeChangeEventListener::~IVolumeChangeEventListener() = default;
