/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/IConnectorMessageEventListener.h"

IConnectorMessageEventListener::~IConnectorMessageEventListener() = default;
