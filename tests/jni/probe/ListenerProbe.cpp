// Natives of org.quibo.harness.ListenerProbe: each hands its arguments to one of the host listeners,
// so the harness can check every row of the listeners' tables against the recording host, with texts
// that a game scene never sends (missing links, characters outside the basic plane, ...).

#include <jni.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/jni/JniHelper.h"
#include "framework/host/AConnector.h"
#include "framework/host/MyAdEventListener.h"
#include "framework/host/MyCustomEventListener.h"
#include "framework/host/MyMessageEventListener.h"
#include "probe/ReferenceCounter.h"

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
    return ReferenceCounter::start(engine::JniHelper::getJavaVM()) ? JNI_TRUE : JNI_FALSE;
}

// Answers {made, deleted, NewStringUTF calls} since counting started.
JNIEXPORT jintArray PROBE(stopCountingReferences)(JNIEnv* env, jclass)
{
    const ReferenceCounter::Counts counts = ReferenceCounter::stop();
    const jint values[] = {counts.made, counts.deleted, counts.modifiedUtf8Strings};
    jintArray result = env->NewIntArray(3);
    if (result)
        env->SetIntArrayRegion(result, 0, 3, values);
    return result;
}

JNIEXPORT void PROBE(showAdTop)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    adListener.showAdTop();
}
JNIEXPORT void PROBE(hideAdTop)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    adListener.hideAdTop();
}
JNIEXPORT void PROBE(showAdBottom)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    adListener.showAdBottom();
}
JNIEXPORT void PROBE(hideAdBottom)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    adListener.hideAdBottom();
}

JNIEXPORT void PROBE(postTweet)(JNIEnv* env, jclass, jstring message, jstring link, jstring tag)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onPostTweet(Utf8Argument(env, message).get(), Utf8Argument(env, link).get(),
                                Utf8Argument(env, tag).get());
}

JNIEXPORT void PROBE(postFacebook)(JNIEnv* env, jclass, jstring message, jstring link, jstring tag)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onPostFacebook(Utf8Argument(env, message).get(), Utf8Argument(env, link).get(),
                                   Utf8Argument(env, tag).get());
}

JNIEXPORT void PROBE(postLine)(JNIEnv* env, jclass, jstring message, jstring link, jstring tag)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onPostLine(Utf8Argument(env, message).get(), Utf8Argument(env, link).get(),
                               Utf8Argument(env, tag).get());
}

JNIEXPORT void PROBE(openUrl)(JNIEnv* env, jclass, jstring address)
{
    const ReferenceCounter::CountHere counting;
    messageListener.openUrl(Utf8Argument(env, address).get());
}

JNIEXPORT void PROBE(sendGAEvent)(JNIEnv* env, jclass, jstring category, jstring action, jstring label, jint value)
{
    const ReferenceCounter::CountHere counting;
    messageListener.sendGAEvent(Utf8Argument(env, category).get(), Utf8Argument(env, action).get(),
                                Utf8Argument(env, label).get(), value);
}

JNIEXPORT void PROBE(postScoreInt)(JNIEnv* env, jclass, jstring id, jint score)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onPostScore(Utf8Argument(env, id).get(), static_cast<int>(score));
}

JNIEXPORT void PROBE(postScoreFloat)(JNIEnv* env, jclass, jstring id, jfloat score, jint formatValue)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onPostScore(Utf8Argument(env, id).get(), static_cast<float>(score), static_cast<int>(formatValue));
}

JNIEXPORT void PROBE(showLeaderboard)(JNIEnv* env, jclass, jstring id)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onShowLeaderboard(Utf8Argument(env, id).get());
}

JNIEXPORT void PROBE(openGooglePlay)(JNIEnv* env, jclass, jstring id)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onOpenGooglePlay(Utf8Argument(env, id).get());
}

JNIEXPORT void PROBE(requestEvent)(JNIEnv*, jclass, jint sceneIndex, jint eventCode, jint waitMode, jint nextMode)
{
    const ReferenceCounter::CountHere counting;
    customListener.onRequestEvent(sceneIndex, eventCode, waitMode, nextMode);
}

JNIEXPORT void PROBE(showAlertDialog)(JNIEnv* env, jclass, jint sceneIndex, jint dialogId, jstring title,
                                      jstring message, jstring first, jstring second)
{
    const ReferenceCounter::CountHere counting;
    customListener.onShowAlertDialog(sceneIndex, dialogId, Utf8Argument(env, title).get(),
                                     Utf8Argument(env, message).get(), Utf8Argument(env, first).get(),
                                     Utf8Argument(env, second).get());
}

JNIEXPORT void PROBE(requestExit)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    customListener.onRequestExit();
}
JNIEXPORT void PROBE(gc)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    customListener.onGC();
}

// A text written in the native source, not one that came from Java: the way in alone.
JNIEXPORT void PROBE(postNativeText)(JNIEnv*, jclass)
{
    const ReferenceCounter::CountHere counting;
    messageListener.onPostTweet(u8"𠮷野家 😀 宝石ゲット!!", nullptr, u8"タグ");
}

// Many calls inside one native frame: a local reference left behind by each would pile up here.
JNIEXPORT void PROBE(repeatPostTweet)(JNIEnv* env, jclass, jstring message, jint times)
{
    const ReferenceCounter::CountHere counting;
    const Utf8Argument text(env, message);
    for (jint i = 0; i < times; ++i)
        messageListener.onPostTweet(text.get(), "link", "tag");
}

// From a thread the VM has never seen: the lookup attaches it, and it is detached when it ends.
JNIEXPORT void PROBE(postTweetFromNativeThread)(JNIEnv* env, jclass, jstring message)
{
    const Utf8Argument text(env, message);
    std::thread([&text] {
        const ReferenceCounter::CountHere counting;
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
