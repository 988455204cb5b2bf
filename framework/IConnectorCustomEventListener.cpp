/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/IConnectorCustomEventListener.h"

IConnectorCustomEventListener::~IConnectorCustomEventListener() = default;
