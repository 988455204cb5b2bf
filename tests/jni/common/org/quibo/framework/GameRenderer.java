package org.quibo.framework;

/**
 * The renderer glue's native methods. Here they are instance methods, as on Android, to show that
 * the native side does not care how they are declared.
 */
public final class GameRenderer {
    public native void nativeInit(int width, int height);

    public native void nativeRender();

    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int id, float x, float y);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeTouchesCancel(int id, float x, float y);

    public native boolean nativeKeyDown(int keyCode);

    public native void nativeOnPause();

    public native void nativeOnResume();
}
