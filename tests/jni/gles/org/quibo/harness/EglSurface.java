package org.quibo.harness;

/** The test's stand-in for GLSurfaceView's EGL work: a context of Mesa's, current on this thread. */
final class EglSurface {
    static {
        System.loadLibrary("quibo_egl_surface");
    }

    private EglSurface() {
    }

    /** A new GLES 2.0 context on a pbuffer of this size, current on the calling thread. */
    static native boolean make(int width, int height);

    /** The context and its surface destroyed: what Android does to them when the app pauses. */
    static native void destroy();

    /** The frame drawn, RGBA, rows from the top. */
    static native byte[] read();
}
