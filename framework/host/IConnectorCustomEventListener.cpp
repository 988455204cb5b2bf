/*
 * Holds the out-of-line virtual destructor for implementations deleted through this interface.
 */
#include "framework/host/IConnectorCustomEventListener.h"

IConnectorCustomEventListener::~IConnectorCustomEventListener() = default;
