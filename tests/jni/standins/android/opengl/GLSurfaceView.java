package android.opengl;

import android.content.Context;
import android.view.View;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Stand-in: the view whose thread calls the renderer. Here the test is that thread: it takes the
 * renderer the host set (latestRenderer) and calls it on a context of its own.
 */
public class GLSurfaceView extends View {
    private static volatile Renderer latest;

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) {
    }

    public void setEGLConfigChooser(int red, int green, int blue, int alpha, int depth, int stencil) {
    }

    public void setRenderer(Renderer renderer) {
        latest = renderer;
    }

    /** The renderer last set on any view; null before one was. */
    public static Renderer latestRenderer() {
        return latest;
    }

    public void queueEvent(Runnable work) {
        work.run();
    }

    public void onPause() {
    }

    public void onResume() {
    }
}
