/*
 * Holds the virtual destructor, so implementations can be destroyed through this interface.
 */
#include "framework/host/IConnectorMessageEventListener.h"

IConnectorMessageEventListener::~IConnectorMessageEventListener() = default;
