package org.quibo.framework;

import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;

/**
 * The bridge's natives, and the static methods the game calls on its thread. No method blocks: each
 * posts its work to the main thread, and the answers the game waits for go back through the natives
 * (which accept them on any thread).
 */
public final class JniInterface {
    private static final String TAG = "quibo";
    private static final Handler main = new Handler(Looper.getMainLooper());
    private static volatile BaseGameActivity activity;

    private JniInterface() {
    }

    static void attach(BaseGameActivity current) {
        activity = current;
    }

    static void detach(BaseGameActivity finished) {
        if (activity == finished) {
            activity = null;
        }
    }

    private interface Work {
        void run(BaseGameActivity activity);
    }

    /** Runs on the main thread while an activity is there; dropped otherwise. */
    private static void onMain(Work work) {
        main.post(() -> {
            final BaseGameActivity current = activity;
            if (current != null) {
                work.run(current);
            }
        });
    }

    // --- natives ---

    public static native void inittialize();

    public static native void completeInitialize();

    public static native void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result);

    public static native void responseDialog(int sceneIndex, int dialogId, int result);

    public static native void exitProcessed(boolean done);

    // --- ad banners ---

    public static void onShowAdTop() {
        onMain(a -> a.onAdBanner(true, true));
    }

    public static void onHideAdTop() {
        onMain(a -> a.onAdBanner(true, false));
    }

    public static void onShowAdBottom() {
        onMain(a -> a.onAdBanner(false, true));
    }

    public static void onHideAdBottom() {
        onMain(a -> a.onAdBanner(false, false));
    }

    // --- sharing, pages, analytics, leaderboard ---

    /** Every share of the game comes here; the tag names the screen it came from. */
    public static void onPostTweet(String message, String link, String tag) {
        onMain(a -> {
            final Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("text/plain");
            send.putExtra(Intent.EXTRA_TEXT, link.isEmpty() ? message : message + " " + link);
            a.startActivity(Intent.createChooser(send, null));
        });
    }

    public static void onOpenUrl(String address) {
        onMain(a -> openUri(a, address));
    }

    public static void onOpenGooglePlay(String storeItemId) {
        onMain(a -> openUri(a, storeItemId));
    }

    public static void onSendGAEvent(String category, String action, String label, int value) {
        onMain(a -> a.onAnalyticsEvent(category, action, label, value));
    }

    public static void onPostScoreInt(String leaderboardId, int score) {
        onMain(a -> a.onLeaderboardScore(leaderboardId, score));
    }

    /** The score in hundredths of its unit for a format value of 2, and so on. */
    public static void onPostScoreFloat(String leaderboardId, float score, int formatValue) {
        final long scaled = Math.round(score * Math.pow(10, formatValue));
        onMain(a -> a.onLeaderboardScore(leaderboardId, scaled));
    }

    public static void onShowLeaderboard(String leaderboardId) {
        onMain(a -> a.onShowLeaderboard(leaderboardId));
    }

    private static void openUri(BaseGameActivity a, String address) {
        try {
            a.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "nothing can open " + address);
        }
    }

    // --- requests and answers ---

    /** This host has nothing to do before the game goes on: it answers every waiting request with 1. */
    public static void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) {
        if (waitMode >= 0) {
            main.post(() -> response(sceneIndex, eventCode, waitMode, nextMode, 1));
        }
    }

    /** Missing labels mean the default buttons; the first answers 1, the second 2. */
    public static void onShowAlertDialog(int sceneIndex, int dialogId, String title, String message,
                                         String firstButton, String secondButton) {
        onMain(a -> new AlertDialog.Builder(a)
                .setTitle(title)
                .setMessage(message)
                .setCancelable(false)
                .setPositiveButton(firstButton != null ? firstButton : a.getString(android.R.string.ok),
                        (dialog, which) -> responseDialog(sceneIndex, dialogId, 1))
                .setNegativeButton(secondButton != null ? secondButton : a.getString(android.R.string.cancel),
                        (dialog, which) -> responseDialog(sceneIndex, dialogId, 2))
                .show());
    }

    public static void onRequestExit() {
        onMain(a -> new AlertDialog.Builder(a)
                .setMessage(a.getApplicationInfo().loadLabel(a.getPackageManager()))
                .setPositiveButton(android.R.string.ok, (dialog, which) -> {
                    exitProcessed(true);
                    a.finish();
                })
                .setNegativeButton(android.R.string.cancel, (dialog, which) -> exitProcessed(false))
                .setOnCancelListener(dialog -> exitProcessed(false))
                .show());
    }

    /** The handshake's answer sleeps until the game thread waits, so it gets a thread of its own. */
    public static void onInitializedOnGameLayer() {
        new Thread(JniInterface::completeInitialize, "quibo-initialise").start();
    }

    public static void gc() {
        System.gc();
    }
}
