/*
 * Gives native code a JNI environment on whatever thread it runs, and builds static method lookups
 * and string conversion on top of it. setJavaVM has to come first, since without a VM getEnv
 * returns null and lookups fail. Threads attached here carry a thread-specific value whose
 * destructor detaches them when they end. Java exceptions raised by failed lookups or string calls
 * are cleared here, and the caller sees only false, null or an empty string.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>
#include <pthread.h>

#include "engine/core/Log.h"
#include "engine/jni/Utf16.h"

namespace engine {

namespace {

// Atomic because the thread that stores the VM need not be one of those that later read it.
std::atomic<JavaVM*> javaVM{nullptr};

// The value under this key is not read back by getEnv. It exists because pthreads runs the key's
// destructor at thread end only where the value is not null.
pthread_key_t detachKey;
pthread_once_t detachKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread we attached ends; the value is the VM it was attached to.
void detachThread(void* vm)
{
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void makeDetachKey()
{
    pthread_key_create(&detachKey, detachThread);
}

void clearPendingException(JNIEnv* env)
{
    // With an exception pending, most JNI calls are not allowed, so it must be cleared before the
    // environment is used further.
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM()
{
    return javaVM.load();
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = javaVM.load();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Threads that Java created, and those attached by an earlier call, leave here. The former
    // thus get no detach value and are not detached by this code.
    if (state == JNI_OK)
        return env;
    if (state != JNI_EDETACHED) {
        logOnce("jni-version", "JNI: the Java VM does not offer version 1.6");
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("JNI: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // Only threads attached here are detached again, when they end.
    pthread_once(&detachKeyOnce, makeDetachKey);
    // A native thread must detach before it exits. Setting the value arms detachThread for this
    // thread alone.
    pthread_setspecific(detachKey, vm);
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    if (!className || !methodName || !signature)
        return false;
    JNIEnv* env = getEnv();
    if (!env)
        return false;
    jclass classID = env->FindClass(className);
    if (!classID) {
        clearPendingException(env);
        logOnce(std::string("jni-class:") + className, "JNI: class %s not found", className);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        clearPendingException(env);
        // The caller receives no class on failure, so the local reference has to be dropped here.
        // On a long-running native thread such references would otherwise pile up.
        env->DeleteLocalRef(classID);
        logOnce(std::string("jni-method:") + className + "." + methodName + signature,
                "JNI: static method %s.%s%s not found", className, methodName, signature);
        return false;
    }
    // Filled in only once both lookups have succeeded, so a false result leaves info as the caller
    // passed it.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

// NewStringUTF expects the JVM's modified UTF-8, in which characters outside the basic plane are
// two encoded surrogates; standard 4-byte sequences would be misread. Going through UTF-16 is exact.
jstring JniHelper::newJavaString(JNIEnv* env, const char* utf8)
{
    if (!env || !utf8)
        return nullptr;
    const std::u16string text = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
    // The length is in UTF-16 units, not characters: U+1F600 arrives as four bytes and is passed
    // as the two units D83D DE00.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!result)
        clearPendingException(env);
    return result;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text)
{
    if (!env || !text)
        return std::string();
    // The characters from GetStringChars need not end in a zero, so the length must be asked for
    // separately.
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearPendingException(env);
        return std::string();
    }
    std::string result = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars),
                                                         static_cast<std::size_t>(length)));
    // The result is already an independent copy, so the JVM's buffer can be handed back before
    // returning.
    env->ReleaseStringChars(text, chars);
    return result;
}

} // namespace engine
