/*
 * Carries requests out to the host through short-lived MyHostCall objects and sends the host's
 * answers back through the connector. The start-up answer is guarded by a flag that
 * onInitializedOnGameLayer() raises and completeInitialize() takes down, so one announcement lets
 * one answer through.
 */
#include "framework/host/MyCustomEventListener.h"

#include "engine/core/Log.h"
#include "framework/host/AConnector.h"
#include "framework/host/MyHostCall.h"

MyCustomEventListener::MyCustomEventListener() : connector(AConnector::sharedConnector()) {}

MyCustomEventListener::~MyCustomEventListener() = default;

// The flag is raised before the host hears of it, so an answer that comes back at once finds it.
void MyCustomEventListener::onInitializedOnGameLayer()
{
    gameLayerAnnounced = true;
    MyHostCall call("onInitializedOnGameLayer", "()V");
    call.invoke();
}

void MyCustomEventListener::onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode)
{
    MyHostCall call("onRequestEvent", "(IIII)V");
    call.invoke(static_cast<jint>(sceneIndex), static_cast<jint>(eventCode), static_cast<jint>(waitMode),
                static_cast<jint>(nextMode));
}

void MyCustomEventListener::response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result)
{
    connector->responseEvent(sceneIndex, eventCode, waitMode, nextMode, result);
}

void MyCustomEventListener::onShowAlertDialog(int sceneIndex, int dialogId, const char* title,
                                              const char* message, const char* firstButton,
                                              const char* secondButton)
{
    if (!title || !message)
        return;
    MyHostCall call("onShowAlertDialog",
                    "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The signature asks for two ints and four strings in this order. A null label gives a null
    // reference and the call still goes out, whereas a label that fails to convert cancels it.
    call.invoke(static_cast<jint>(sceneIndex), static_cast<jint>(dialogId), call.string(title),
                call.string(message), call.string(firstButton), call.string(secondButton));
}

void MyCustomEventListener::responseDialog(int sceneIndex, int dialogId, int result)
{
    connector->responseDialogEvent(sceneIndex, dialogId, result);
}

void MyCustomEventListener::onRequestExit()
{
    MyHostCall call("onRequestExit", "()V");
    call.invoke();
}

void MyCustomEventListener::onGC()
{
    MyHostCall call("gc", "()V");
    call.invoke();
}

bool MyCustomEventListener::completeInitialize()
{
    // Reading and clearing happen in one atomic step, so if two answers arrive together, one gets
    // true and goes on while the other gets false and returns.
    if (!gameLayerAnnounced.exchange(false)) {
        engine::log("completeInitialize without a game layer waiting for it: ignored");
        return false;
    }
    connector->completeInitializeFromMainThread();
    return true;
}
