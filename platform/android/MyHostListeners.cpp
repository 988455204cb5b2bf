#include "platform/android/MyHostListeners.h"

#include "framework/host/AConnector.h"
#include "framework/host/MyAdEventListener.h"
#include "framework/host/MyCustomEventListener.h"
#include "framework/host/MyMessageEventListener.h"

namespace {

// The connector is taken first, so it is built before the listeners and outlives them; when the
// process ends the listeners take themselves out of it before they go.
struct Listeners {
    AConnector* const connector = AConnector::sharedConnector();
    MyAdEventListener ad;
    MyMessageEventListener message;
    MyCustomEventListener custom;

    ~Listeners()
    {
        connector->setAdEventListener(nullptr);
        connector->setMessageEventListener(nullptr);
        connector->setCustomEventListener(nullptr);
    }
};

Listeners listeners;

} // namespace

void MyHostListeners::registerWithConnector()
{
    listeners.connector->setAdEventListener(&listeners.ad);
    listeners.connector->setMessageEventListener(&listeners.message);
    listeners.connector->setCustomEventListener(&listeners.custom);
}

MyCustomEventListener& MyHostListeners::custom()
{
    return listeners.custom;
}
