// The library's load hook: the engine reaches the Java VM through the VM it is handed here.

#include <jni.h>

#include "engine/jni/JniHelper.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*)
{
    engine::JniHelper::setJavaVM(nullptr);
}

} // extern "C"
