package org.quibo.framework;

import android.app.Activity;
import android.content.pm.PackageManager;
import android.opengl.GLSurfaceView;
import android.os.Build;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.MotionEvent;

import java.io.File;

/**
 * The activity that holds the game. It initialises the bridge and hands over the settings, copies the
 * package's assets into the app's files (once per version of the app, on a thread of its own) and
 * names that directory to the library, and only then starts the renderer; it forwards touches, keys,
 * pause and resume to the game thread. The game's own
 * activity derives from it and overrides the hooks at the end to reach its ad network, analytics and
 * leaderboard services.
 */
public class BaseGameActivity extends Activity {
    static {
        System.loadLibrary("quibo");
    }

    private GLSurfaceView view;
    private GameRenderer renderer;
    private boolean resumed;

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
        setDataDirectory(new File(getFilesDir(), "data").getPath());

        final String version = appVersion();
        new Thread(() -> {
            final File assets = PackagedAssets.copyOnce(this, version);
            runOnUiThread(() -> startGame(assets));
        }, "quibo-assets").start();
    }

    /** On the main thread, once the assets are files: the game's view and its renderer. */
    private void startGame(File assets) {
        if (isFinishing()) {
            return;
        }
        // A missing directory is logged by the library, which then draws stand-ins for the art.
        setAssetDirectory(assets != null ? assets.getPath() : null);
        renderer = new GameRenderer();
        view = new GLSurfaceView(this);
        view.setEGLContextClientVersion(2);
        // RGBA with a stencil buffer, which the game's inverted clips draw with; no depth buffer.
        view.setEGLConfigChooser(8, 8, 8, 8, 0, 8);
        view.setRenderer(renderer);
        view.setOnTouchListener((v, event) -> onGameTouch(event));
        setContentView(view);
        if (resumed) {
            view.onResume();
        }
    }

    /** The installed version, so a new one copies its assets again. */
    private String appVersion() {
        try {
            return Long.toString(getPackageManager().getPackageInfo(getPackageName(), 0).getLongVersionCode());
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    @Override
    protected void onPause() {
        resumed = false;
        if (view != null) {
            view.queueEvent(renderer::nativeOnPause);
            view.onPause();
        }
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        resumed = true;
        if (view != null) {
            view.onResume();
            view.queueEvent(renderer::nativeOnResume);
        }
    }

    @Override
    protected void onDestroy() {
        JniInterface.detach(this);
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (view != null && (keyCode == KeyEvent.KEYCODE_BACK || keyCode == KeyEvent.KEYCODE_MENU)) {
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

    /** Where the package's assets are as files; before the renderer starts. Null: there are none. */
    public native void setAssetDirectory(String directory);

    /** Where the game keeps its results and settings; before the renderer starts. */
    public native void setDataDirectory(String directory);

    public native int getCurrentSceneIndex();

    public native float getScaleOnGameLayerX();

    public native float getScaleOnGameLayerY();

    public native boolean useCurrentSceneAdBannerTop();

    public native boolean useCurrentSceneAdBannerBottom();
}
