/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/IConnectorCustomEventResponseListener.h"

IConnectorCustomEventResponseListener::~IConnectorCustomEventResponseListener() = default;
