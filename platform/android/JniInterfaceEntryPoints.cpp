// Native methods of org.quibo.framework.JniInterface: the bridge's initialisation and the host's
// answers. Each ignores its first two arguments, so the host may declare them static or not.
// The answers may come on any host thread; the connector hands them to the game thread.

#include <jni.h>

#include "engine/core/Log.h"
#include "framework/host/AConnector.h"
#include "framework/scene/ASceneManager.h"
#include "framework/app/AppSetting.h"
#include "framework/host/MyCustomEventListener.h"
#include "platform/android/MyGameRunner.h"
#include "platform/android/MyHostListeners.h"

namespace {

// An answer can only be for a request of a running game; before the game exists it is dropped,
// which also keeps a host thread from being the one that makes the engine's director.
bool gameRunning(const char* what)
{
    if (MyGameRunner::shared().isStarted())
        return true;
    engine::log("JniInterface.%s before the game started: dropped", what);
    return false;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_quibo_framework_JniInterface_inittialize(JNIEnv*, jobject)
{
    MyHostListeners::registerWithConnector();
    AppSetting::sharedSetting();
    ASceneManager::sharedManager();   // registers itself as the receiver of the host's answers
}

JNIEXPORT void JNICALL Java_org_quibo_framework_JniInterface_completeInitialize(JNIEnv*, jobject)
{
    MyHostListeners::custom().completeInitialize();
}

JNIEXPORT void JNICALL Java_org_quibo_framework_JniInterface_response(JNIEnv*, jobject, jint sceneIndex,
                                                                      jint eventCode, jint waitMode,
                                                                      jint nextMode, jint result)
{
    if (gameRunning("response"))
        MyHostListeners::custom().response(sceneIndex, eventCode, waitMode, nextMode, result);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_JniInterface_responseDialog(JNIEnv*, jobject, jint sceneIndex,
                                                                            jint dialogId, jint result)
{
    if (gameRunning("responseDialog"))
        MyHostListeners::custom().responseDialog(sceneIndex, dialogId, result);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_JniInterface_exitProcessed(JNIEnv*, jobject, jboolean done)
{
    if (gameRunning("exitProcessed"))
        AConnector::sharedConnector()->exitProcessed(done != JNI_FALSE);
}

} // extern "C"
