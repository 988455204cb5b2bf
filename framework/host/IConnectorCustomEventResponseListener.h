#pragma once

// Receives the host's answers from the connector (the scene manager is the one receiver).
class IConnectorCustomEventResponseListener {
public:
    virtual ~IConnectorCustomEventResponseListener();

    virtual void onReceiveResponse(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) = 0;
    virtual void onReceiveDialogResponse(int sceneIndex, int dialogId, int result) = 0;
    virtual void onExitDone() = 0;
    virtual void onExitCancel() = 0;
};
