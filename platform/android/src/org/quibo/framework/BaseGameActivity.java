package org.quibo.framework;

import android.app.Activity;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;

/**
 * The activity that holds the game. It initialises the bridge and hands over the settings before the
 * renderer starts, and forwards touches, keys, pause and resume to the game thread. The game's own
 * activity derives from it and overrides the hooks at the end to reach its ad network, analytics and
 * leaderboard services.
 */
public class BaseGameActivity extends Activity {
    static {
        System.loadLibrary("quibo");
    }

    private GLSurfaceView view;
    private GameRenderer renderer;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        JniInterface.attach(this);
        JniInterface.inittialize();
        setFramesPerSecond(60);
        setOsVersion(Build.VERSION.SDK_INT);
        setAdBannerHeight(adBannerHeightInPixels());
        setEnableGameCenter(isLeaderboardAvailable());
        setInstalledFacebook(false);

        renderer = new GameRenderer();
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        view.setRenderer(renderer);
        view.setOnTouchListener((v, event) -> onGameTouch(event));
        setContentView(view);
    }

    @Override
    protected void onPause() {
        view.queueEvent(renderer::nativeOnPause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(renderer::nativeOnResume);
    }

    @Override
    protected void onDestroy() {
        JniInterface.detach(this);
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK || keyCode == KeyEvent.KEYCODE_MENU) {
            view.queueEvent(() -> renderer.nativeKeyDown(keyCode));
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    /** Touches go to the game thread in surface pixels, one call per pointer. */
    private boolean onGameTouch(MotionEvent event) {
        final int action = event.getActionMasked();
        final int changed = event.getActionIndex();
        for (int i = 0; i < event.getPointerCount(); i++) {
            final int id = event.getPointerId(i);
            final float x = event.getX(i);
            final float y = event.getY(i);
            switch (action) {
                case MotionEvent.ACTION_DOWN:
                case MotionEvent.ACTION_POINTER_DOWN:
                    if (i == changed) {
                        view.queueEvent(() -> renderer.nativeTouchesBegin(id, x, y));
                    }
                    break;
                case MotionEvent.ACTION_MOVE:
                    view.queueEvent(() -> renderer.nativeTouchesMove(id, x, y));
                    break;
                case MotionEvent.ACTION_UP:
                case MotionEvent.ACTION_POINTER_UP:
                    if (i == changed) {
                        view.queueEvent(() -> renderer.nativeTouchesEnd(id, x, y));
                    }
                    break;
                case MotionEvent.ACTION_CANCEL:
                    view.queueEvent(() -> renderer.nativeTouchesCancel(id, x, y));
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    // --- hooks for the game's activity (main thread) ---

    /** Height of the ad banner in pixels; the game leaves room for it. Must be above 0. */
    protected float adBannerHeightInPixels() {
        return 50 * getResources().getDisplayMetrics().density;
    }

    protected boolean isLeaderboardAvailable() {
        return false;
    }

    protected void onAdBanner(boolean top, boolean visible) {
    }

    protected void onAnalyticsEvent(String category, String action, String label, int value) {
    }

    protected void onLeaderboardScore(String leaderboardId, long score) {
    }

    /** A null id asks for every leaderboard. */
    protected void onShowLeaderboard(String leaderboardId) {
    }

    // --- natives: settings before the game starts, and what the host asks while laying out ---

    public native void setFramesPerSecond(int fps);

    public native void setAdBannerHeight(float pixels);

    public native void setOsVersion(int version);

    public native void setFirstSceneIndex(int index);

    public native void setEnableGameCenter(boolean enable);

    public native void setInstalledFacebook(boolean installed);

    public native int getCurrentSceneIndex();

    public native float getScaleOnGameLayerX();

    public native float getScaleOnGameLayerY();

    public native boolean useCurrentSceneAdBannerTop();

    public native boolean useCurrentSceneAdBannerBottom();
}
