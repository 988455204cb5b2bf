/*
 * Wraps one static JNI call from lookup to clean-up. A failed lookup or text conversion is
 * remembered in the object, so callers can chain string() and invoke() without checking in
 * between.
 */
#include "framework/host/MyHostCall.h"

#include <string>

#include "engine/core/Log.h"

MyHostCall::MyHostCall(const char* methodName_, const char* signature) : methodName(methodName_)
{
    // Resetting to an empty record makes the object test false and lets the destructor skip its
    // clean-up.
    if (!engine::JniHelper::getStaticMethodInfo(info, kHostClassName, methodName, signature))
        info = engine::JniMethodInfo();
}

MyHostCall::~MyHostCall()
{
    if (!info.env)
        return;
    for (jstring text : strings)
        info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
}

jstring MyHostCall::string(const char* utf8)
{
    if (!*this || !utf8)
        return nullptr;
    jstring text = engine::JniHelper::newJavaString(info.env, utf8);
    if (!text) {
        // A null return alone would be ambiguous, since a null text also gives one; this flag is
        // what stops invoke().
        conversionFailed = true;
        engine::log("JNI: a text for %s could not be made into a Java string; the call is dropped", methodName);
        return nullptr;
    }
    strings.push_back(text);
    return text;
}

void MyHostCall::clearHostException()
{
    if (!info.env->ExceptionCheck())
        return;
    info.env->ExceptionClear();
    // The key contains the method name, so each throwing method gets its own log entry.
    engine::logOnce(std::string("jni-threw:") + methodName, "JNI: host method %s threw; ignored", methodName);
}
