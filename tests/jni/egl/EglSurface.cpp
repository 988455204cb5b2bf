// Test-only: stands where Android's GLSurfaceView stands. Makes a GL ES 2.0 context on an offscreen
// pbuffer surface of Mesa's surfaceless EGL platform current on the calling thread (the JVM thread
// that then calls the shipped GameRenderer), throws it away as a lost context, and reads back what
// was drawn.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace {

EGLDisplay display = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext context = EGL_NO_CONTEXT;

bool openDisplay()
{
    if (display != EGL_NO_DISPLAY)
        return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        std::fprintf(stderr, "EGL: no eglGetPlatformDisplayEXT\n");
        return false;
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        std::fprintf(stderr, "EGL: the surfaceless display cannot be initialised (0x%x)\n", eglGetError());
        display = EGL_NO_DISPLAY;
        return false;
    }
    return true;
}

} // namespace

extern "C" {

// What GLSurfaceView does when the surface is created: RGBA 8888 with a stencil buffer (as the
// shipped activity asks), a GLES 2.0 context, current on this thread.
JNIEXPORT jboolean JNICALL Java_org_quibo_harness_EglSurface_make(JNIEnv*, jclass, jint width, jint height)
{
    if (!openDisplay())
        return JNI_FALSE;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        std::fprintf(stderr, "EGL: no RGBA 8888 pbuffer configuration with a stencil buffer\n");
        return JNI_FALSE;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        std::fprintf(stderr, "EGL: the pbuffer context cannot be made current (0x%x)\n", eglGetError());
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

// The context is lost, as when Android pauses the app: every GL name made in it goes with it.
JNIEXPORT void JNICALL Java_org_quibo_harness_EglSurface_destroy(JNIEnv*, jclass)
{
    if (display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(display, context);
    if (surface != EGL_NO_SURFACE)
        eglDestroySurface(display, surface);
    context = EGL_NO_CONTEXT;
    surface = EGL_NO_SURFACE;
}

// The frame's RGBA pixels, rows from the top (GL gives them from the bottom).
JNIEXPORT jbyteArray JNICALL Java_org_quibo_harness_EglSurface_read(JNIEnv* env, jclass, jint width, jint height)
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(height));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    jbyteArray pixels = env->NewByteArray(static_cast<jsize>(bottomUp.size()));
    if (!pixels)
        return nullptr;
    for (jint y = 0; y < height; ++y)
        env->SetByteArrayRegion(pixels, static_cast<jsize>(row * static_cast<std::size_t>(y)), static_cast<jsize>(row),
                                reinterpret_cast<const jbyte*>(bottomUp.data() + row * static_cast<std::size_t>(height - 1 - y)));
    return pixels;
}

} // extern "C"
