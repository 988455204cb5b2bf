package javax.microedition.khronos.egl;

/** Stand-in: an EGL configuration. */
public abstract class EGLConfig {
}
