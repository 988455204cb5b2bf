/*
 * Swaps five entries of the VM's JNI function table for wrappers that forward to the saved
 * originals and add to shared atomic counters. A thread-local flag, raised by CountHere, decides
 * whether a call is counted. start() saves the original table before it installs the copy, because
 * each wrapper calls through that saved pointer; stop() puts it back, frees it and reads the
 * totals.
 */
#include "probe/ReferenceCounter.h"

#include <jvmti.h>

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<int> made{0};
std::atomic<int> deleted{0};
std::atomic<int> modifiedUtf8Strings{0};
// Kept per thread, so a listener call being counted on one thread leaves calls on other threads
// uncounted.
thread_local bool countingHere = false;

jvmtiEnv* jvmti = nullptr;
jniNativeInterface* originalFunctions = nullptr;
jniNativeInterface countingFunctions;

jclass JNICALL countingFindClass(JNIEnv* env, const char* name)
{
    jclass found = originalFunctions->FindClass(env, name);
    if (found && countingHere)
        ++made;
    return found;
}

jstring JNICALL countingNewString(JNIEnv* env, const jchar* chars, jsize length)
{
    jstring text = originalFunctions->NewString(env, chars, length);
    if (text && countingHere)
        ++made;
    return text;
}

jstring JNICALL countingNewStringUTF(JNIEnv* env, const char* bytes)
{
    jstring text = originalFunctions->NewStringUTF(env, bytes);
    // The use is counted even when the VM returns null, but a reference is counted as made only
    // when there is one.
    if (countingHere) {
        ++modifiedUtf8Strings;
        made += text ? 1 : 0;
    }
    return text;
}

void JNICALL countingDeleteLocalRef(JNIEnv* env, jobject reference)
{
    if (reference && countingHere)
        ++deleted;
    originalFunctions->DeleteLocalRef(env, reference);
}

// The host method itself runs Java code, and the JDK natives it may reach are not the listener's.
void JNICALL countingCallStaticVoidMethod(JNIEnv* env, jclass type, jmethodID method, ...)
{
    // A variadic call can't be passed on as it came, so the arguments go through the va_list form
    // of the same JNI function.
    va_list arguments;
    va_start(arguments, method);
    const bool counting = countingHere;
    countingHere = false;
    originalFunctions->CallStaticVoidMethodV(env, type, method, arguments);
    countingHere = counting;
    va_end(arguments);
}

} // namespace

bool ReferenceCounter::start(JavaVM* vm)
{
    // A saved table means counting is already on; a second start would save the wrappers as the
    // originals, and they would then call themselves.
    if (!vm || originalFunctions)
        return false;
    if (!jvmti && vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK)
        return false;
    if (jvmti->GetJNIFunctionTable(&originalFunctions) != JVMTI_ERROR_NONE)
        return false;
    // Copying the whole table first keeps every entry not replaced below working as before.
    countingFunctions = *originalFunctions;
    countingFunctions.FindClass = countingFindClass;
    countingFunctions.NewString = countingNewString;
    countingFunctions.NewStringUTF = countingNewStringUTF;
    countingFunctions.DeleteLocalRef = countingDeleteLocalRef;
    countingFunctions.CallStaticVoidMethod = countingCallStaticVoidMethod;
    made = deleted = modifiedUtf8Strings = 0;
    return jvmti->SetJNIFunctionTable(&countingFunctions) == JVMTI_ERROR_NONE;
}

ReferenceCounter::Counts ReferenceCounter::stop()
{
    // Without a started count this only answers the current totals, so a second stop() is
    // harmless.
    if (originalFunctions) {
        jvmti->SetJNIFunctionTable(originalFunctions);
        jvmti->Deallocate(reinterpret_cast<unsigned char*>(originalFunctions));
        originalFunctions = nullptr;
    }
    return Counts{made, deleted, modifiedUtf8Strings};
}

// The earlier value is kept so that scopes nest: when an inner one ends inside an outer one,
// counting stays on.
ReferenceCounter::CountHere::CountHere() : outer(countingHere)
{
    countingHere = true;
}

ReferenceCounter::CountHere::~CountHere()
{
    countingHere = outer;
}
