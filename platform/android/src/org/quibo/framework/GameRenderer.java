package org.quibo.framework;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer glue, run on the GLSurfaceView's thread, which is the game thread. The first surface
 * starts the game; a surface created again (after a pause the view makes a new GL context) tells the
 * game its textures must be uploaded anew; a surface of another size is drawn at that size. Every
 * frame the view draws runs and draws one game frame (the view swaps the buffer after each, whatever
 * was drawn, so each must draw all of it).
 */
public final class GameRenderer implements GLSurfaceView.Renderer {
    private boolean contextIsNew;

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        contextIsNew = true;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (contextIsNew) {
            contextIsNew = false;
            nativeInit(width, height);
        }
        nativeResize(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        nativeRender();
    }

    /** The first call starts the game at this size; a later one reports a new GL context. */
    public native void nativeInit(int width, int height);

    public native void nativeResize(int width, int height);

    public native void nativeRender();

    /** Positions in surface pixels, origin at the top left, as MotionEvent gives them. */
    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int id, float x, float y);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeTouchesCancel(int id, float x, float y);

    /** KEYCODE_BACK (4) and KEYCODE_MENU (82) are the game's; other keys answer false. */
    public native boolean nativeKeyDown(int keyCode);

    public native void nativeOnPause();

    public native void nativeOnResume();
}
