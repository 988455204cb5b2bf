#pragma once

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;     // a local reference: delete it when done
    jmethodID methodID = nullptr;
};

// Reaches static methods of host Java classes. The JavaVM is handed over by the library's load hook.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment, attaching the thread to the VM when it is not attached yet
    // (detached again when the thread ends). Null without a VM.
    static JNIEnv* getEnv();
    // Finds class and static method; false (with any pending Java exception cleared) when there is no
    // VM, no such class or no such method. className uses slashes: "org/quibo/framework/JniInterface".
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // UTF-8 (any character, including those outside the basic plane) to a new local Java string,
    // through the UTF-16 the JVM expects; invalid bytes become U+FFFD. Null for a null text.
    static jstring newJavaString(JNIEnv* env, const char* utf8);
    static std::string toStdString(JNIEnv* env, jstring text);
};

} // namespace engine
