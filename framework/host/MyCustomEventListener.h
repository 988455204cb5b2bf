#pragma once

#include <atomic>

#include "framework/host/IConnectorCustomEventListener.h"

class AConnector;

// The request-and-answer channel with the host. Requests become calls of static methods of the host
// class JniInterface (on the game thread); the host's answers, arriving through the native entry
// points on any thread, go straight on to the connector, which hands them to the game thread.
class MyCustomEventListener : public IConnectorCustomEventListener {
public:
    MyCustomEventListener();
    ~MyCustomEventListener() override;

    void onInitializedOnGameLayer() override;
    void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) override;
    void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result) override;
    // Dropped without a title or a message; a missing button label reaches the host as a null
    // reference (the host's default button).
    void onShowAlertDialog(int sceneIndex, int dialogId, const char* title, const char* message,
                           const char* firstButton, const char* secondButton) override;
    void responseDialog(int sceneIndex, int dialogId, int result) override;
    void onRequestExit() override;
    void onGC() override;

    // The host's answer to onInitializedOnGameLayer. It blocks until the game thread waits for it,
    // so it is passed on only while the game has announced the game layer and not been answered yet;
    // an unasked call returns at once (answers false) instead of blocking its thread for good.
    bool completeInitialize();

private:
    AConnector* connector;
    std::atomic<bool> gameLayerAnnounced{false};
};
