/*
 * Holds the virtual destructor, so a receiver can be destroyed through this interface.
 */
#include "framework/host/IConnectorCustomEventResponseListener.h"

IConnectorCustomEventResponseListener::~IConnectorCustomEventResponseListener() = default;
