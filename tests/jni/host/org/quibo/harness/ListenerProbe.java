package org.quibo.harness;

import java.util.ArrayList;
import java.util.List;

import org.quibo.framework.JniInterface;
import org.quibo.framework.JniInterface.Call;

/**
 * The host listeners one by one, through the probe library: every row of their tables, with the
 * texts and values a host must be ready for, checked against what the recording host receives.
 */
final class ListenerProbe {
    static native boolean startCountingReferences();
    /** {local references made, deleted, NewStringUTF calls} since counting started. */
    static native int[] stopCountingReferences();
    static native void showAdTop();
    static native void hideAdTop();
    static native void showAdBottom();
    static native void hideAdBottom();
    static native void postTweet(String message, String link, String tag);
    static native void postFacebook(String message, String link, String tag);
    static native void postLine(String message, String link, String tag);
    static native void openUrl(String address);
    static native void sendGAEvent(String category, String action, String label, int value);
    static native void postScoreInt(String id, int score);
    static native void postScoreFloat(String id, float score, int formatValue);
    static native void showLeaderboard(String id);
    static native void openGooglePlay(String id);
    static native void requestEvent(int sceneIndex, int eventCode, int waitMode, int nextMode);
    static native void showAlertDialog(int sceneIndex, int dialogId, String title, String message, String first,
                                       String second);
    static native void requestExit();
    static native void gc();
    static native void postNativeText();
    static native void repeatPostTweet(String message, int times);
    static native void postTweetFromNativeThread(String message);
    static native boolean completeInitializeUnasked();
    static native boolean handshake();

    /** Japanese, characters outside the basic plane (U+20BB7, U+1F600) and a symbol. */
    private static final String TEXT = "宝石ゲット!! \uD842\uDFB7 \uD83D\uDE00 ★";

    private interface Action {
        void run();
    }

    private static final class Case {
        final String name;
        final Action action;
        final Object[][] expected;

        Case(String name, Action action, Object[]... expected) {
            this.name = name;
            this.action = action;
            this.expected = expected;
        }
    }

    private static Object[] call(String method, Object... arguments) {
        return new Object[] {method, arguments};
    }

    private static final Object[][] NOTHING = {};

    private final Checks checks;

    ListenerProbe(Checks checks) {
        this.checks = checks;
    }

    void run() {
        System.loadLibrary("quibo_listener_probe");
        // The first lookup of the host class asks its class loader, whose JDK natives use JNI too:
        // done once before counting, so only the listeners' own references are counted.
        showAdTop();
        JniInterface.takeCalls();
        checks.check(startCountingReferences(), "the probe counts the listeners' local references");
        runTable();
        unicode();
        faultyHost();
        threadsAndReferences();
        final int[] counts = stopCountingReferences();
        checks.check(counts[0] > 4000 && counts[0] == counts[1],
                "every local reference the listeners made was deleted (" + counts[0] + " made, " + counts[1] + " deleted)");
        checks.equal(0, counts[2], "no text went through NewStringUTF");
        handshakes();
    }

    private void runTable() {
        final List<Case> cases = new ArrayList<>();
        cases.add(new Case("showAdTop", ListenerProbe::showAdTop, call("onShowAdTop")));
        cases.add(new Case("hideAdTop", ListenerProbe::hideAdTop, call("onHideAdTop")));
        cases.add(new Case("showAdBottom", ListenerProbe::showAdBottom, call("onShowAdBottom")));
        cases.add(new Case("hideAdBottom", ListenerProbe::hideAdBottom, call("onHideAdBottom")));
        cases.add(new Case("onPostTweet passes message, link and tag in order",
                () -> postTweet("m", "l", "t"), call("onPostTweet", "m", "l", "t")));
        cases.add(new Case("onPostTweet sends empty texts for a missing link and tag",
                () -> postTweet("m", null, null), call("onPostTweet", "m", "", "")));
        cases.add(new Case("onPostTweet keeps an empty link apart from the tag",
                () -> postTweet("m", "", "Scene Main"), call("onPostTweet", "m", "", "Scene Main")));
        cases.add(new Case("onPostTweet without a message calls nothing", () -> postTweet(null, "l", "t"), NOTHING));
        cases.add(new Case("onPostFacebook reaches onPostTweet with the same values",
                () -> postFacebook("m", null, "t"), call("onPostTweet", "m", "", "t")));
        cases.add(new Case("onPostLine reaches onPostTweet with the same values",
                () -> postLine("m", "l", null), call("onPostTweet", "m", "l", "")));
        cases.add(new Case("onPostLine without a message calls nothing", () -> postLine(null, null, null), NOTHING));
        cases.add(new Case("openUrl", () -> openUrl("https://quibo.example/"),
                call("onOpenUrl", "https://quibo.example/")));
        cases.add(new Case("openUrl without an address calls nothing", () -> openUrl(null), NOTHING));
        cases.add(new Case("sendGAEvent passes the three texts and the value in order",
                () -> sendGAEvent("Twitter", "Scene Main", "Click", 7),
                call("onSendGAEvent", "Twitter", "Scene Main", "Click", 7)));
        cases.add(new Case("sendGAEvent without a category calls nothing", () -> sendGAEvent(null, "a", "l", 0), NOTHING));
        cases.add(new Case("sendGAEvent without an action calls nothing", () -> sendGAEvent("c", null, "l", 0), NOTHING));
        cases.add(new Case("sendGAEvent without a label calls nothing", () -> sendGAEvent("c", "a", null, 0), NOTHING));
        cases.add(new Case("onPostScore (int) reaches onPostScoreInt", () -> postScoreInt("board", -12345),
                call("onPostScoreInt", "board", -12345)));
        cases.add(new Case("onPostScore (int) without an id calls nothing", () -> postScoreInt(null, 1), NOTHING));
        cases.add(new Case("onPostScore (float) reaches onPostScoreFloat with format value 0",
                () -> postScoreFloat("board", 12.75f, 0), call("onPostScoreFloat", "board", 12.75f, 0)));
        cases.add(new Case("onPostScore (float) passes the format value",
                () -> postScoreFloat("board", -0.5f, 3), call("onPostScoreFloat", "board", -0.5f, 3)));
        cases.add(new Case("onPostScore (float) with format value -1 calls nothing",
                () -> postScoreFloat("board", 1f, -1), NOTHING));
        cases.add(new Case("onPostScore (float) without an id calls nothing",
                () -> postScoreFloat(null, 1f, 1), NOTHING));
        cases.add(new Case("onShowLeaderboard passes a missing id as null", () -> showLeaderboard(null),
                call("onShowLeaderboard", (Object) null)));
        cases.add(new Case("onShowLeaderboard passes an id", () -> showLeaderboard("board"),
                call("onShowLeaderboard", "board")));
        cases.add(new Case("onOpenGooglePlay", () -> openGooglePlay("market://search?q=pub:Quibo+Project"),
                call("onOpenGooglePlay", "market://search?q=pub:Quibo+Project")));
        cases.add(new Case("onOpenGooglePlay without an id calls nothing", () -> openGooglePlay(null), NOTHING));
        cases.add(new Case("onRequestEvent passes the four ints in order", () -> requestEvent(3, 1, 8, 9),
                call("onRequestEvent", 3, 1, 8, 9)));
        cases.add(new Case("onShowAlertDialog passes missing labels as nulls",
                () -> showAlertDialog(3, 6, "Confirm", "Go back title?", null, null),
                call("onShowAlertDialog", 3, 6, "Confirm", "Go back title?", null, null)));
        cases.add(new Case("onShowAlertDialog passes labels as texts",
                () -> showAlertDialog(0, 2, "t", "m", "はい", "いいえ"),
                call("onShowAlertDialog", 0, 2, "t", "m", "はい", "いいえ")));
        cases.add(new Case("onShowAlertDialog with only the second label",
                () -> showAlertDialog(-1, 0, "t", "m", null, "OK"), call("onShowAlertDialog", -1, 0, "t", "m", null, "OK")));
        cases.add(new Case("onShowAlertDialog without a title calls nothing",
                () -> showAlertDialog(3, 6, null, "m", "a", "b"), NOTHING));
        cases.add(new Case("onShowAlertDialog without a message calls nothing",
                () -> showAlertDialog(3, 6, "t", null, "a", "b"), NOTHING));
        cases.add(new Case("onRequestExit", ListenerProbe::requestExit, call("onRequestExit")));
        cases.add(new Case("onGC reaches gc", ListenerProbe::gc, call("gc")));
        for (Case c : cases) {
            c.action.run();
            expectCalls(c.name, c.expected);
        }
    }

    private void unicode() {
        postTweet(TEXT, TEXT, TEXT);
        expectCalls("Japanese and characters outside the basic plane reach the host intact",
                call("onPostTweet", TEXT, TEXT, TEXT));
        postNativeText();
        expectCalls("a UTF-8 text of the native side reaches the host as the same characters",
                call("onPostTweet", "\uD842\uDFB7野家 \uD83D\uDE00 宝石ゲット!!", "", "タグ"));
        sendGAEvent("カテゴリ", "\uD83C\uDFB2", "", 0);
        expectCalls("an empty label is a text, not a missing one", call("onSendGAEvent", "カテゴリ", "\uD83C\uDFB2", "", 0));
    }

    private void faultyHost() {
        JniInterface.throwOnceFrom("onOpenUrl");
        boolean escaped = false;
        try {
            openUrl("first");
            openUrl("second");
        } catch (RuntimeException e) {
            escaped = true;
        }
        checks.check(!escaped, "an exception thrown by a host method does not escape into the game");
        expectCalls("the call after a host method threw goes through", call("onOpenUrl", "first"),
                call("onOpenUrl", "second"));
    }

    private void threadsAndReferences() {
        repeatPostTweet("again", 2000);
        final List<Call> calls = JniInterface.takeCalls();
        checks.equal(2000, calls.size(), "2000 shares made inside one native frame all reach the host");
        checks.check(calls.stream().allMatch(c -> c.is("onPostTweet", "again", "link", "tag")),
                "each of the 2000 shares carries its texts");

        postTweetFromNativeThread("from a native thread");
        final List<Call> fromThread = JniInterface.takeCalls();
        checks.check(fromThread.size() == 1 && fromThread.get(0).is("onPostTweet", "from a native thread", "", ""),
                "a thread the VM did not know is attached and reaches the host");
        checks.check(fromThread.size() == 1 && fromThread.get(0).thread != Thread.currentThread(),
                "that call ran on the native thread");
    }

    private void handshakes() {
        checks.check(!completeInitializeUnasked(), "completeInitialize without a waiting game layer returns at once");
        checks.check(handshake(), "the game-layer handshake wakes the waiting game thread");
        expectCalls("the game thread announced its game layer to the host", call("onInitializedOnGameLayer"));
    }

    private void expectCalls(String what, Object[]... expected) {
        final List<Call> calls = JniInterface.takeCalls();
        boolean same = calls.size() == expected.length;
        for (int i = 0; same && i < expected.length; i++) {
            same = calls.get(i).is((String) expected[i][0], (Object[]) expected[i][1]);
        }
        checks.check(same, same ? what : what + " (got " + calls + ")");
    }
}
