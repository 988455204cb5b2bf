#pragma once

#include <jni.h>

#include <vector>

#include "engine/jni/JniHelper.h"

// The host application's Java class whose static methods the listeners call.
constexpr const char* kHostClassName = "org/quibo/framework/JniInterface";

// One call of a static void method of the host class, from the calling thread (attached to the Java
// VM when needed). Looks the method up on construction; a missing class or method leaves the call
// unusable (the lookup logs it once) and invoke() does nothing. Java strings made through string()
// are local references owned by the call: the destructor deletes them, then the class reference, so
// a thread that never returns to Java (the game thread) does not pile them up.
class MyHostCall {
public:
    MyHostCall(const char* methodName, const char* signature);
    ~MyHostCall();
    MyHostCall(const MyHostCall&) = delete;
    MyHostCall& operator=(const MyHostCall&) = delete;

    explicit operator bool() const { return info.methodID != nullptr; }

    // A new Java string from UTF-8 text (every character, outside the basic plane too); a null
    // reference for a null text. A text that cannot be converted makes the call fail.
    jstring string(const char* utf8);

    // Calls the method with the arguments in the order of its signature (jint, jfloat, jstring).
    // Nothing happens when the lookup or a string conversion failed. An exception thrown by the host
    // method is cleared: left pending it would break the next call into the VM on this thread.
    template <class... Args>
    void invoke(Args... args)
    {
        if (!*this || conversionFailed)
            return;
        info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        clearHostException();
    }

private:
    void clearHostException();

    const char* methodName;
    engine::JniMethodInfo info;
    std::vector<jstring> strings;
    bool conversionFailed = false;
};
