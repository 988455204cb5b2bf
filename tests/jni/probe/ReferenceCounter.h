#pragma once

#include <jni.h>

// Counts, through the VM's own JNI function interception (JVMTI's JNI function table), the local
// references made (classes found, strings made) and deleted inside listener calls, and every use of
// NewStringUTF, which misreads characters outside the basic plane. Only calls made while a CountHere
// lives on the calling thread are counted: the JDK's own native code goes through the same table.
namespace ReferenceCounter {

struct Counts {
    int made;
    int deleted;
    int modifiedUtf8Strings;
};

// Installs the counting table for every thread, with the counts at 0; false when the VM refuses.
bool start(JavaVM* vm);
// Puts the VM's table back and answers the counts.
Counts stop();

class CountHere {
public:
    CountHere();
    ~CountHere();
    CountHere(const CountHere&) = delete;
    CountHere& operator=(const CountHere&) = delete;

private:
    bool outer;
};

} // namespace ReferenceCounter
