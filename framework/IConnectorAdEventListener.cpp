/*
 * Defines the listener's destructor out of line, with the default body.
 */
#include "framework/IConnectorAdEventListener.h"

IConnectorAdEventListener::~IConnectorAdEventListener() = default;
