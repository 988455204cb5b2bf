// Test-only: the JNI side of org.quibo.harness.EglSurface, which stands where Android's GLSurfaceView
// stands: it makes a GLES 2.0 context current on the calling thread (the JVM thread that then calls
// the shipped GameRenderer), throws it away as a lost context, and reads back what was drawn.

#include <jni.h>

#include <cstdio>

#include "egl/EglPbuffer.h"

namespace {

egltest::EglPbuffer pbuffer;

} // namespace

extern "C" {

// RGBA 8888 with a stencil buffer, as the shipped activity asks of GLSurfaceView.
JNIEXPORT jboolean JNICALL Java_org_quibo_harness_EglSurface_make(JNIEnv*, jclass, jint width, jint height)
{
    if (pbuffer.make(width, height))
        return JNI_TRUE;
    std::fprintf(stderr, "EGL: %s\n", pbuffer.problem().c_str());
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_quibo_harness_EglSurface_destroy(JNIEnv*, jclass)
{
    pbuffer.destroy();
}

JNIEXPORT jbyteArray JNICALL Java_org_quibo_harness_EglSurface_read(JNIEnv* env, jclass)
{
    const std::vector<std::uint8_t> pixels = pbuffer.read();
    jbyteArray out = env->NewByteArray(static_cast<jsize>(pixels.size()));
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(pixels.size()), reinterpret_cast<const jbyte*>(pixels.data()));
    return out;
}

} // extern "C"
