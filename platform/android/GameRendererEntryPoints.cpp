// Native methods of org.quibo.framework.GameRenderer, the renderer glue: the first surface starts the
// game (a later one is a new GL context), a surface of another size is drawn at that size, every
// drawn frame runs and draws one frame of it, and touches, keys, pause and resume reach it.
// Touch positions are surface pixels with the origin at the top left, as Android gives them.
// Each ignores its first two arguments, so the host may declare them static or not.

#include <jni.h>

#include "platform/android/MyGameRunner.h"

using InputKind = engine::InputQueue::Kind;

extern "C" {

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeInit(JNIEnv*, jobject, jint width, jint height)
{
    MyGameRunner::shared().start(width, height);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeResize(JNIEnv*, jobject, jint width, jint height)
{
    MyGameRunner::shared().resize(width, height);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeRender(JNIEnv*, jobject)
{
    MyGameRunner::shared().renderFrame();
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id, jfloat x,
                                                                                jfloat y)
{
    MyGameRunner::shared().queueTouch(InputKind::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id, jfloat x,
                                                                               jfloat y)
{
    MyGameRunner::shared().queueTouch(InputKind::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id, jfloat x,
                                                                              jfloat y)
{
    MyGameRunner::shared().queueTouch(InputKind::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id,
                                                                                 jfloat x, jfloat y)
{
    MyGameRunner::shared().queueTouch(InputKind::Cancelled, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_org_quibo_framework_GameRenderer_nativeKeyDown(JNIEnv*, jobject, jint keyCode)
{
    return MyGameRunner::shared().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeOnPause(JNIEnv*, jobject)
{
    MyGameRunner::shared().enterBackground();
}

JNIEXPORT void JNICALL Java_org_quibo_framework_GameRenderer_nativeOnResume(JNIEnv*, jobject)
{
    MyGameRunner::shared().enterForeground();
}

} // extern "C"
