package org.quibo.framework;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The test host's JniInterface: the bridge's natives, and host methods that only record each call
 * (name, arguments in order, calling thread), so the harness can check what the game asked for.
 */
public final class JniInterface {
    /** One call of a host method. */
    public static final class Call {
        public final String method;
        public final Object[] arguments;
        public final Thread thread;

        Call(String method, Object[] arguments) {
            this.method = method;
            this.arguments = arguments;
            this.thread = Thread.currentThread();
        }

        public boolean is(String name, Object... expected) {
            return method.equals(name) && Arrays.deepEquals(arguments, expected);
        }

        @Override
        public String toString() {
            return method + Arrays.deepToString(arguments) + " on " + thread.getName();
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    /** A host method of this name throws once, as a faulty host would. */
    private static volatile String throwOnce;

    private JniInterface() {
    }

    /** The calls recorded since the last time, oldest first. */
    public static synchronized List<Call> takeCalls() {
        final List<Call> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static void throwOnceFrom(String method) {
        throwOnce = method;
    }

    private static synchronized void record(String method, Object... arguments) {
        calls.add(new Call(method, arguments));
        if (method.equals(throwOnce)) {
            throwOnce = null;
            throw new IllegalStateException("the test host fails in " + method);
        }
    }

    /** The shipped activity hands itself over; the test hosts need no activity. */
    static void attach(BaseGameActivity current) {
    }

    static void detach(BaseGameActivity finished) {
    }

    // --- natives of the bridge ---

    public static native void inittialize();

    public static native void completeInitialize();

    public static native void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result);

    public static native void responseDialog(int sceneIndex, int dialogId, int result);

    public static native void exitProcessed(boolean done);

    // --- host methods the listeners call ---

    public static void onShowAdTop() {
        record("onShowAdTop");
    }

    public static void onHideAdTop() {
        record("onHideAdTop");
    }

    public static void onShowAdBottom() {
        record("onShowAdBottom");
    }

    public static void onHideAdBottom() {
        record("onHideAdBottom");
    }

    public static void onPostTweet(String message, String link, String tag) {
        record("onPostTweet", message, link, tag);
    }

    public static void onOpenUrl(String address) {
        record("onOpenUrl", address);
    }

    public static void onSendGAEvent(String category, String action, String label, int value) {
        record("onSendGAEvent", category, action, label, value);
    }

    public static void onPostScoreInt(String leaderboardId, int score) {
        record("onPostScoreInt", leaderboardId, score);
    }

    public static void onPostScoreFloat(String leaderboardId, float score, int formatValue) {
        record("onPostScoreFloat", leaderboardId, score, formatValue);
    }

    public static void onShowLeaderboard(String leaderboardId) {
        record("onShowLeaderboard", leaderboardId);
    }

    public static void onOpenGooglePlay(String storeItemId) {
        record("onOpenGooglePlay", storeItemId);
    }

    public static void onInitializedOnGameLayer() {
        record("onInitializedOnGameLayer");
    }

    public static void onRequestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode) {
        record("onRequestEvent", sceneIndex, eventCode, waitMode, nextMode);
    }

    public static void onShowAlertDialog(int sceneIndex, int dialogId, String title, String message,
                                         String firstButton, String secondButton) {
        record("onShowAlertDialog", sceneIndex, dialogId, title, message, firstButton, secondButton);
    }

    public static void onRequestExit() {
        record("onRequestExit");
    }

    public static void gc() {
        record("gc");
    }
}
