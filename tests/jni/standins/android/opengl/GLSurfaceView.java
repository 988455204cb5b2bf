package android.opengl;

import android.content.Context;
import android.view.View;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** Stand-in: the view whose thread calls the renderer (the tests call it themselves). */
public class GLSurfaceView extends View {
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
    }

    public void queueEvent(Runnable work) {
        work.run();
    }

    public void onPause() {
    }

    public void onResume() {
    }
}
