// Natives of org.quibo.harness.ListenerProbe: each hands its arguments to one of the host listeners,
// so the harness can check every row of the listeners' tables against the recording host, with texts
// that a game scene never sends (missing links, characters outside the basic plane, ...).

#include <jni.h>
#include <jvmti.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <string>
#include <thread>

#include "engine/platform/JniHelper.h"
#include "framework/AConnector.h"
#include "framework/bridge/MyAdEventListener.h"
#include "framework/bridge/MyCustomEventListener.h"
#include "framework/bridge/MyMessageEventListener.h"

namespace {

// A Java string argument as UTF-8 text, keeping null apart from the empty text.
class Utf8Argument {
public:
    Utf8Argument(JNIEnv* env, jstring text) : isNull(text == nullptr), value(engine::JniHelper::toStdString(env, text)) {}
    const char* get() const { return isNull ? nullptr : value.c_str(); }

private:
    bool isNull;
    std::string value;
};

// Counts, through the VM's official JNI function interception, every local reference the listeners
// make (classes found, strings made) and every one they delete, and every use of NewStringUTF, which
// misreads characters outside the basic plane.
struct ReferenceCount {
    std::atomic<int> made{0};
    std::atomic<int> deleted{0};
    std::atomic<int> modifiedUtf8Strings{0};
};

ReferenceCount referenceCount;
// Only what happens inside a listener call is counted: the JDK's own native code goes through the
// same function table.
thread_local bool countingHere = false;

struct CountHere {
    CountHere() { countingHere = true; }
    ~CountHere() { countingHere = false; }
    CountHere(const CountHere&) = delete;
    CountHere& operator=(const CountHere&) = delete;
};
jvmtiEnv* jvmti = nullptr;
jniNativeInterface* originalFunctions = nullptr;
jniNativeInterface countingFunctions;

jclass JNICALL countingFindClass(JNIEnv* env, const char* name)
{
    jclass found = originalFunctions->FindClass(env, name);
    if (found && countingHere)
        ++referenceCount.made;
    return found;
}

jstring JNICALL countingNewString(JNIEnv* env, const jchar* chars, jsize length)
{
    jstring made = originalFunctions->NewString(env, chars, length);
    if (made && countingHere)
        ++referenceCount.made;
    return made;
}

jstring JNICALL countingNewStringUTF(JNIEnv* env, const char* bytes)
{
    jstring made = originalFunctions->NewStringUTF(env, bytes);
    if (countingHere) {
        ++referenceCount.modifiedUtf8Strings;
        referenceCount.made += made ? 1 : 0;
    }
    return made;
}

void JNICALL countingDeleteLocalRef(JNIEnv* env, jobject reference)
{
    if (reference && countingHere)
        ++referenceCount.deleted;
    originalFunctions->DeleteLocalRef(env, reference);
}

// The host method itself runs Java code, and the JDK's natives it may reach are not the listener's.
void JNICALL countingCallStaticVoidMethod(JNIEnv* env, jclass type, jmethodID method, ...)
{
    va_list arguments;
    va_start(arguments, method);
    const bool counting = countingHere;
    countingHere = false;
    originalFunctions->CallStaticVoidMethodV(env, type, method, arguments);
    countingHere = counting;
    va_end(arguments);
}

MyAdEventListener adListener;
MyMessageEventListener messageListener;
MyCustomEventListener customListener;

} // namespace

#define PROBE(name) JNICALL Java_org_quibo_harness_ListenerProbe_##name

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT jboolean PROBE(startCountingReferences)(JNIEnv*, jclass)
{
    JavaVM* const vm = engine::JniHelper::getJavaVM();
    if (!jvmti && vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK)
        return JNI_FALSE;
    if (jvmti->GetJNIFunctionTable(&originalFunctions) != JVMTI_ERROR_NONE)
        return JNI_FALSE;
    countingFunctions = *originalFunctions;
    countingFunctions.FindClass = countingFindClass;
    countingFunctions.NewString = countingNewString;
    countingFunctions.NewStringUTF = countingNewStringUTF;
    countingFunctions.DeleteLocalRef = countingDeleteLocalRef;
    countingFunctions.CallStaticVoidMethod = countingCallStaticVoidMethod;
    referenceCount.made = referenceCount.deleted = referenceCount.modifiedUtf8Strings = 0;
    return jvmti->SetJNIFunctionTable(&countingFunctions) == JVMTI_ERROR_NONE ? JNI_TRUE : JNI_FALSE;
}

// Answers {made, deleted, NewStringUTF calls} since counting started.
JNIEXPORT jintArray PROBE(stopCountingReferences)(JNIEnv* env, jclass)
{
    jvmti->SetJNIFunctionTable(originalFunctions);
    jvmti->Deallocate(reinterpret_cast<unsigned char*>(originalFunctions));
    originalFunctions = nullptr;
    const jint counts[] = {referenceCount.made, referenceCount.deleted, referenceCount.modifiedUtf8Strings};
    jintArray result = env->NewIntArray(3);
    if (result)
        env->SetIntArrayRegion(result, 0, 3, counts);
    return result;
}

JNIEXPORT void PROBE(showAdTop)(JNIEnv*, jclass)
{
    const CountHere counting;
    adListener.showAdTop();
}
JNIEXPORT void PROBE(hideAdTop)(JNIEnv*, jclass)
{
    const CountHere counting;
    adListener.hideAdTop();
}
JNIEXPORT void PROBE(showAdBottom)(JNIEnv*, jclass)
{
    const CountHere counting;
    adListener.showAdBottom();
}
JNIEXPORT void PROBE(hideAdBottom)(JNIEnv*, jclass)
{
    const CountHere counting;
    adListener.hideAdBottom();
}

JNIEXPORT void PROBE(postTweet)(JNIEnv* env, jclass, jstring message, jstring link, jstring tag)
{
    const CountHere counting;
    messageListener.onPostTweet(Utf8Argument(env, message).get(), Utf8Argument(env, link).get(),
                                Utf8Argument(env, tag).get());
}

JNIEXPORT void PROBE(postFacebook)(JNIEnv* env, jclass, jstring message, jstring link, jstring tag)
{
    const CountHere counting;
    messageListener.onPostFacebook(Utf8Argument(env, message).get(), Utf8Argument(env, link).get(),
                                   Utf8Argument(env, tag).get());
}

JNIEXPORT void PROBE(postLine)(JNIEnv* env, jclass, jstring message, jstring link, jstring tag)
{
    const CountHere counting;
    messageListener.onPostLine(Utf8Argument(env, message).get(), Utf8Argument(env, link).get(),
                               Utf8Argument(env, tag).get());
}

JNIEXPORT void PROBE(openUrl)(JNIEnv* env, jclass, jstring address)
{
    const CountHere counting;
    messageListener.openUrl(Utf8Argument(env, address).get());
}

JNIEXPORT void PROBE(sendGAEvent)(JNIEnv* env, jclass, jstring category, jstring action, jstring label, jint value)
{
    const CountHere counting;
    messageListener.sendGAEvent(Utf8Argument(env, category).get(), Utf8Argument(env, action).get(),
                                Utf8Argument(env, label).get(), value);
}

JNIEXPORT void PROBE(postScoreInt)(JNIEnv* env, jclass, jstring id, jint score)
{
    const CountHere counting;
    messageListener.onPostScore(Utf8Argument(env, id).get(), static_cast<int>(score));
}

JNIEXPORT void PROBE(postScoreFloat)(JNIEnv* env, jclass, jstring id, jfloat score, jint formatValue)
{
    const CountHere counting;
    messageListener.onPostScore(Utf8Argument(env, id).get(), static_cast<float>(score), static_cast<int>(formatValue));
}

JNIEXPORT void PROBE(showLeaderboard)(JNIEnv* env, jclass, jstring id)
{
    const CountHere counting;
    messageListener.onShowLeaderboard(Utf8Argument(env, id).get());
}

JNIEXPORT void PROBE(openGooglePlay)(JNIEnv* env, jclass, jstring id)
{
    const CountHere counting;
    messageListener.onOpenGooglePlay(Utf8Argument(env, id).get());
}

JNIEXPORT void PROBE(requestEvent)(JNIEnv*, jclass, jint sceneIndex, jint eventCode, jint waitMode, jint nextMode)
{
    const CountHere counting;
    customListener.onRequestEvent(sceneIndex, eventCode, waitMode, nextMode);
}

JNIEXPORT void PROBE(showAlertDialog)(JNIEnv* env, jclass, jint sceneIndex, jint dialogId, jstring title,
                                      jstring message, jstring first, jstring second)
{
    const CountHere counting;
    customListener.onShowAlertDialog(sceneIndex, dialogId, Utf8Argument(env, title).get(),
                                     Utf8Argument(env, message).get(), Utf8Argument(env, first).get(),
                                     Utf8Argument(env, second).get());
}

JNIEXPORT void PROBE(requestExit)(JNIEnv*, jclass)
{
    const CountHere counting;
    customListener.onRequestExit();
}
JNIEXPORT void PROBE(gc)(JNIEnv*, jclass)
{
    const CountHere counting;
    customListener.onGC();
}

// A text written in the native source, not one that came from Java: the way in alone.
JNIEXPORT void PROBE(postNativeText)(JNIEnv*, jclass)
{
    const CountHere counting;
    messageListener.onPostTweet(u8"𠮷野家 😀 宝石ゲット!!", nullptr, u8"タグ");
}

// Many calls inside one native frame: a local reference left behind by each would pile up here.
JNIEXPORT void PROBE(repeatPostTweet)(JNIEnv* env, jclass, jstring message, jint times)
{
    const CountHere counting;
    const Utf8Argument text(env, message);
    for (jint i = 0; i < times; ++i)
        messageListener.onPostTweet(text.get(), "link", "tag");
}

// From a thread the VM has never seen: the lookup attaches it, and it is detached when it ends.
JNIEXPORT void PROBE(postTweetFromNativeThread)(JNIEnv* env, jclass, jstring message)
{
    const Utf8Argument text(env, message);
    std::thread([&text] {
        const CountHere counting;
        messageListener.onPostTweet(text.get(), nullptr, nullptr);
    }).join();
}

JNIEXPORT jboolean PROBE(completeInitializeUnasked)(JNIEnv*, jclass)
{
    return customListener.completeInitialize() ? JNI_TRUE : JNI_FALSE;
}

// The game-layer handshake: a native game thread announces the game layer and waits; this (host) thread
// answers through the listener, which wakes it.
JNIEXPORT jboolean PROBE(handshake)(JNIEnv*, jclass)
{
    AConnector* const connector = AConnector::sharedConnector();
    connector->setCustomEventListener(&customListener);
    AConnector::setMainThreadPollInterval(std::chrono::milliseconds(5));
    std::thread gameThread([connector] { connector->initializedOnGameLayer(); });
    while (!connector->isWaitingForMainThread())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool answered = customListener.completeInitialize();
    gameThread.join();
    connector->setCustomEventListener(nullptr);
    return answered ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
