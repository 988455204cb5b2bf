package org.quibo.framework;

/**
 * The activity's native methods, as the test hosts declare them: static, on a plain class, since
 * there is no Android here. The native side ignores the receiver, so static or not is all one.
 */
public final class BaseGameActivity {
    private BaseGameActivity() {
    }

    public static native void setFramesPerSecond(int fps);

    public static native void setAdBannerHeight(float pixels);

    public static native void setOsVersion(int version);

    public static native void setFirstSceneIndex(int index);

    public static native void setEnableGameCenter(boolean enable);

    public static native void setInstalledFacebook(boolean installed);

    public static native int getCurrentSceneIndex();

    public static native float getScaleOnGameLayerX();

    public static native float getScaleOnGameLayerY();

    public static native boolean useCurrentSceneAdBannerTop();

    public static native boolean useCurrentSceneAdBannerBottom();
}
