#pragma once

// The request-and-answer channel to the host. The on... operations are requests to the host;
// response and responseDialog are the way back in: the host's entry points call them, and they pass the
// answer to AConnector::responseEvent / responseDialogEvent.
class IConnectorCustomEventListener {
public:
    virtual ~IConnectorCustomEventListener();

    virtual void onInitializedOnGameLayer() = 0;
    virtual void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) = 0;
    virtual void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) = 0;
    // The button labels may be null.
    virtual void onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                                   const char* firstButton, const char* secondButton) = 0;
    virtual void responseDialog(int sceneIndex, int dialogId, int result) = 0;
    virtual void onRequestExit() = 0;
    virtual void onGC() = 0;
};
