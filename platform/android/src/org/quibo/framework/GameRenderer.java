package org.quibo.framework;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer glue, run on the GLSurfaceView's thread, which is the game thread. The first surface
 * starts the game (later ones are ignored by the native side); every drawn frame runs one game frame.
 */
public final class GameRenderer implements GLSurfaceView.Renderer {
    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        nativeInit(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        nativeRender();
    }

    public native void nativeInit(int width, int height);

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
