/*
 * Defines the interface's virtual destructor, through which implementations can be deleted.
 */
#include "framework/host/IConnectorAdEventListener.h"

IConnectorAdEventListener::~IConnectorAdEventListener() = default;
