package org.quibo.harness;

import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

import org.quibo.framework.JniInterface;
import org.quibo.framework.JniInterface.Call;

/**
 * The game in libquibo.so, driven from the JVM the way the Android host drives it: the bridge is
 * initialised, the settings handed over, the first surface reported, and then frames, touches in
 * pixels, keys and answers, through the logo, the title, the room select and a room to its result,
 * then into the room once more, touched with several fingers and sent to the background halfway.
 * Every request of the game is checked as the recording host receives it.
 *
 * Argument: "ja" or "en", the device language the run is started with (the texts differ).
 */
public final class Journey {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    private static final float BANNER_PIXELS = 100;   // 50 design points at the screen scale 0.5

    private static final int LOGO = -1;
    private static final int TITLE = 0;
    private static final int SELECT = 1;
    private static final int MAIN = 3;

    private static final String STORE_PAGE = "https://play.google.com/store/apps/details?id=org.example.quibo";
    private static final String TOTAL_SCORE_BOARD = "quibo_total_score";
    private static final String PUBLISHER_SEARCH = "market://search?q=pub:Quibo+Project";

    private final Checks checks;
    private final boolean japanese;
    private final Screen screen = new Screen(WIDTH, HEIGHT);
    private final Thread gameThread = Thread.currentThread();
    /** Host calls received and not yet matched by an expectation, oldest first. */
    private final List<Call> pending = new ArrayList<>();
    private final List<Call> all = new ArrayList<>();

    private Journey(Checks checks, boolean japanese) {
        this.checks = checks;
        this.japanese = japanese;
    }

    public static void main(String[] args) throws Exception {
        final Checks checks = new Checks();
        System.loadLibrary("quibo");
        new ListenerProbe(checks).run();
        new Journey(checks, args.length > 0 && args[0].equals("ja")).run();
        checks.finish();
    }

    private void run() throws Exception {
        beforeTheBridge();
        handOverSettings();
        start();
        logo();
        secondSurface();
        title();
        toRoom();
        dialog();
        resultScreen();
        fingersAndPauseInRoom();
        checks.check(all.stream().allMatch(c -> c.thread == gameThread),
                "every request of the game reached the host on the game thread");
    }

    // --- the journey ---

    private void beforeTheBridge() {
        checks.equal(LOGO, screen.activity.getCurrentSceneIndex(), "before anything, the scene index is the logo's");
        checks.equal(0f, screen.activity.getScaleOnGameLayerX(), "before launch, the screen scale is 0");
        screen.render(3);
        screen.renderer.nativeTouchesBegin(0, 10, 10);
        checks.check(!screen.renderer.nativeKeyDown(Screen.KEY_BACK), "before the game exists, the back key is not taken");
        JniInterface.response(-1, 0, 1, 2, 1);
        JniInterface.completeInitialize();
        checks.equal(0, JniInterface.takeCalls().size(), "frames, touches and answers before the game starts do nothing");
    }

    private void handOverSettings() {
        JniInterface.inittialize();
        JniInterface.inittialize();   // a host that initialises twice changes nothing
        screen.activity.setFramesPerSecond(60);
        screen.activity.setFramesPerSecond(500);
        screen.activity.setAdBannerHeight(BANNER_PIXELS);
        screen.activity.setAdBannerHeight(0);
        screen.activity.setAdBannerHeight(Float.NaN);
        screen.activity.setOsVersion(34);
        screen.activity.setFirstSceneIndex(99);
        screen.activity.setEnableGameCenter(true);
        screen.activity.setInstalledFacebook(false);
    }

    private void start() {
        screen.renderer.nativeInit(WIDTH, HEIGHT);
        checks.equal(0.5f, screen.activity.getScaleOnGameLayerX(), "the screen scale x of a 1080 x 1920 surface");
        checks.equal(0.5f, screen.activity.getScaleOnGameLayerY(), "the screen scale y of a 1080 x 1920 surface");
        checks.equal(LOGO, screen.activity.getCurrentSceneIndex(), "the game starts with the logo");
        checks.check(!screen.activity.useCurrentSceneAdBannerTop(), "the logo does not use the top banner");
        checks.check(!screen.activity.useCurrentSceneAdBannerBottom(), "the logo does not use the bottom banner");
    }

    private void logo() {
        expectCall("the logo asks the host whether it may go on", 10, "onRequestEvent", -1, 0, 1, 2);
        JniInterface.response(TITLE, 0, 1, 2, 1);
        JniInterface.response(LOGO, 0, 5, 2, 1);
        screen.render(120);
        checks.equal(LOGO, screen.activity.getCurrentSceneIndex(),
                "answers for another scene or another wait mode leave the logo waiting");

        JniInterface.response(LOGO, 0, 1, 2, 1);
        screen.renderer.nativeOnPause();
        screen.render(120);
        checks.equal(LOGO, screen.activity.getCurrentSceneIndex(), "while paused the logo does not move on");
        screen.renderer.nativeOnResume();
        checks.check(renderUntilScene(TITLE, 300), "after the answer the logo changes to the title");
        expectCall("the title's top banner is shown", 0, "onShowAdTop");
        checks.check(screen.activity.useCurrentSceneAdBannerTop(), "the title uses the top banner");
        checks.check(!screen.activity.useCurrentSceneAdBannerBottom(), "the title does not use the bottom banner");
        checks.equal(0.5f, screen.activity.getScaleOnGameLayerX(), "the screen scale stays 0.5 on the title");
    }

    private void secondSurface() {
        screen.renderer.nativeInit(WIDTH, HEIGHT);
        screen.renderer.nativeInit(720, 960);
        screen.render(60);
        checks.equal(TITLE, screen.activity.getCurrentSceneIndex(), "a second nativeInit does not start the game again");
        expectNoCall("a second nativeInit makes no second logo", "onRequestEvent", -1, 0, 1, 2);
        checks.equal(0.5f, screen.activity.getScaleOnGameLayerX(), "a second nativeInit keeps the screen scale");
    }

    private void title() throws Exception {
        screen.render(90);   // the fade from the logo
        final float top = Screen.DESIGN_HEIGHT - BANNER_PIXELS / 2;   // the title leaves room for the top banner
        final int[] option = screen.imageSize("image/title_icon_option.png");
        screen.tap(screen.visibleOriginX() + 10 + option[0] / 2f, top - 10 - option[1] / 2f);
        expectCall("the option icon sits below a banner of 100 pixels (0 and NaN were refused)", 2,
                "onSendGAEvent", "Show Option", "Scene Title", "Click", 0);
        screen.key(Screen.KEY_BACK);   // closes the option layer
        screen.render(5);

        final float[] start = titleStart();
        final float left = start[0];
        final float upperRow = start[1];
        final float right = screen.visibleOriginX() + screen.visibleWidth() - (left - screen.visibleOriginX());
        final float lowerRow = 32 + screen.imageSize("image/title_button_more_games.png")[1] / 2f;

        screen.tap(right, upperRow);
        expectCall("Ranking sends its analytics event", 2, "onSendGAEvent", "Game Center", "Scene Title", "Click", 0);
        expectCall("Ranking shows the leaderboards with a null id", 0, "onShowLeaderboard", (Object) null);
        screen.tap(left, lowerRow);
        expectCall("More Games sends its analytics event", 2, "onSendGAEvent", "More Games", "Scene Title", "Click", 0);
        expectCall("More Games opens the publisher's page in the store", 0, "onOpenGooglePlay", PUBLISHER_SEARCH);

        checks.check(screen.key(Screen.KEY_BACK), "the back key is taken");
        expectCall("the back key on the title asks the host to confirm the exit", 2, "onRequestExit");
        JniInterface.exitProcessed(false);
        checks.check(screen.key(Screen.KEY_MENU), "the menu key is taken");
        checks.check(!screen.renderer.nativeKeyDown(24), "other keys are left to the host");
        screen.render(5);
        checks.equal(TITLE, screen.activity.getCurrentSceneIndex(), "a cancelled exit stays on the title");

        screen.tap(left, upperRow);
        checks.check(renderUntilScene(SELECT, 30), "Start leads to the room select");
        screen.render(70);
    }

    private void toRoom() throws Exception {
        screen.tap(90 + 67.5f, Screen.DESIGN_HEIGHT - 231 - 67.5f);   // the grid is centred on the design width
        checks.check(renderUntilScene(MAIN, 30), "the tile of room 0 leads to the play scene");
        checks.check(screen.activity.useCurrentSceneAdBannerTop(), "the play scene uses the top banner");
        expectCall("the play scene asks the host when it starts", 200, "onRequestEvent", MAIN, 0, 1, 4);

        JniInterface.response(SELECT, 0, 1, 4, 1);
        JniInterface.response(MAIN, 0, 5, 4, 1);
        screen.render(30);
        expectNoCall("an answer for the room select, no longer current, is dropped", "onRequestEvent", MAIN, 2, 5, 6);

        final Thread host = new Thread(() -> JniInterface.response(MAIN, 0, 1, 4, 1), "host answers");
        host.start();
        host.join();
        collect();
        checks.check(pending.stream().noneMatch(c -> c.method.equals("onRequestEvent")),
                "an answer from a host thread does not run the game on that thread");
        final Call next = expectCall("the answer from the host thread reaches the play scene", 3,
                "onRequestEvent", MAIN, 2, 5, 6);
        checks.check(next != null && next.thread == gameThread, "it is handled on the game thread, in a frame");
        expectCall("each attempt lets the host collect garbage", 0, "gc");
        JniInterface.response(MAIN, 2, 5, 6, 1);
        screen.render(5);
    }

    private void dialog() {
        final String title = japanese ? "確認" : "Confirm";
        final String message = japanese ? "タイトルへ戻りますか？" : "Go back title?";
        screen.key(Screen.KEY_BACK);
        expectCall("the back key during play asks to leave the room, with the host's default buttons", 2,
                "onShowAlertDialog", MAIN, 6, title, message, null, null);
        JniInterface.responseDialog(TITLE, 6, 1);
        screen.render(30);
        checks.equal(MAIN, screen.activity.getCurrentSceneIndex(), "a dialog answer for another scene is dropped");
        JniInterface.responseDialog(MAIN, 6, 2);
        screen.render(5);
        screen.key(Screen.KEY_BACK);
        expectCall("the second button resumed play: the back key asks again", 2,
                "onShowAlertDialog", MAIN, 6, title, message, null, null);
        JniInterface.responseDialog(MAIN, 6, 2);
        screen.render(5);
    }

    // Reads through the speech, flips the breaker and then touches only an empty cell until the
    // clock runs out: a time over without points, whose result is known to the point.
    private void resultScreen() throws Exception {
        final int[] breaker = screen.imageSize("image/main_breaker_off.png");
        Call result = null;
        for (int round = 0; round < 150 && result == null; round++) {
            screen.tap(360, 455);
            screen.render(20);
            screen.tap(360, breaker[1] / 2f);
            result = awaitCall(20, "onRequestEvent", MAIN, 1, 8, 9);
        }
        checks.check(result != null, "the room runs out of time and the result screen opens");
        expectCall("the total of all rooms goes to the leaderboard: a life bonus of 300", 0,
                "onPostScoreInt", TOTAL_SCORE_BOARD, 300);

        final float top = Screen.DESIGN_HEIGHT - BANNER_PIXELS / 2;
        final int[] twitter = screen.imageSize("image/main_button_twitter.png");
        screen.render(3);
        screen.tap(screen.visibleOriginX() + screen.visibleWidth() - 10 - twitter[0] / 2f, top - 10 - twitter[1] / 2f);
        expectCall("Twitter sends its analytics event", 2, "onSendGAEvent", "Twitter", "Scene Main", "Click", 0);
        final String text = japanese ? "捕まっちゃった(>_<) スコア:0 atステージ0【無料ゲーム】怪盗クイボ #クイボ"
                : "In Jail. Score:0 at Stage0[Free game]Quibo the phantom thief #Quibo";
        expectCall("the share carries the result text, the store page and the scene's tag", 0,
                "onPostTweet", text, STORE_PAGE, "Scene Main");

        final int[] gameFeat = screen.imageSize("image/main_button_gamefeat.png");
        screen.tap(screen.visibleOriginX() + 10 + gameFeat[0] / 2f, top - 10 - gameFeat[1] / 2f);
        expectCall("Game Feat sends its analytics event", 2, "onSendGAEvent", "Game Feat", "Scene Main", "Click", 0);
        expectCall("Game Feat asks the host without waiting", 0, "onRequestEvent", MAIN, 4, -1, -1);

        JniInterface.response(MAIN, 1, 8, 9, 1);
        screen.render(90);
        screen.key(Screen.KEY_BACK);
        expectCall("leaving the play scene tells the host", 2, "onRequestEvent", MAIN, 3, -1, -1);
        checks.check(renderUntilScene(TITLE, 30), "the back key on the result screen leads to the title");
        screen.render(70);
        checks.equal(TITLE, screen.activity.getCurrentSceneIndex(), "the game goes on on the title");
    }

    // Room 0 once more, touched with fingers other than the first, as a phone's host numbers them:
    // a finger that slides off the pause button and back before it lifts presses it, a cancelled
    // finger presses nothing, a second finger coming and going elsewhere does not disturb the first.
    // Then the game goes to the background in the middle of the room: a tap made meanwhile is dropped,
    // and the answer to the leave-room question given meanwhile waits and takes effect on return.
    private void fingersAndPauseInRoom() throws Exception {
        final float[] start = titleStart();
        screen.tap(start[0], start[1]);
        checks.check(renderUntilScene(SELECT, 30), "Start leads to the room select again");
        screen.render(70);
        screen.tap(90 + 67.5f, Screen.DESIGN_HEIGHT - 231 - 67.5f);
        checks.check(renderUntilScene(MAIN, 30), "room 0 again");
        expectCall("the play scene asks the host when it starts", 200, "onRequestEvent", MAIN, 0, 1, 4);
        JniInterface.response(MAIN, 0, 1, 4, 1);
        expectCall("the attempt starts", 5, "onRequestEvent", MAIN, 2, 5, 6);
        JniInterface.response(MAIN, 2, 5, 6, 1);
        screen.render(70);   // the fade into the room is over: touches are taken
        pending.clear();

        final Object[] question = {MAIN, 6, japanese ? "確認" : "Confirm",
                japanese ? "タイトルへ戻りますか？" : "Go back title?", null, null};
        final int[] size = screen.imageSize("image/main_button_pause.png");
        final float x = screen.pixelX(screen.visibleOriginX() + screen.visibleWidth() - 10 - size[0] / 2f);
        final float y = screen.pixelY(Screen.DESIGN_HEIGHT - BANNER_PIXELS / 2 - 10 - size[1] / 2f);
        final float awayX = screen.pixelX(360);
        final float awayY = screen.pixelY(480);

        screen.down(5, x, y);
        screen.move(5, awayX, awayY);
        screen.move(5, x, y);
        expectNoCall("finger 5, still down, has pressed nothing yet", "onShowAlertDialog", question);
        screen.up(5, x, y);
        expectCall("finger 5, off the pause button and back on before it lifts, presses it", 2,
                "onShowAlertDialog", question);
        JniInterface.responseDialog(MAIN, 6, 2);
        screen.render(5);

        screen.down(9, x, y);
        screen.cancel(9, x, y);
        screen.up(9, x, y);
        screen.render(3);
        expectNoCall("finger 9, cancelled on the pause button, presses nothing", "onShowAlertDialog", question);

        screen.renderer.nativeOnPause();
        screen.down(6, x, y);
        screen.up(6, x, y);
        screen.render(60);
        screen.renderer.nativeOnResume();
        screen.render(5);
        expectNoCall("a tap on the pause button while the game is in the background is dropped",
                "onShowAlertDialog", question);

        screen.down(3, x, y);
        screen.down(4, awayX, awayY);
        screen.move(4, awayX + 50, awayY);
        screen.up(4, awayX + 50, awayY);
        expectNoCall("finger 4 elsewhere ends nothing of finger 3", "onShowAlertDialog", question);
        screen.up(3, x, y);
        expectCall("finger 3 presses the pause button while finger 4 comes and goes elsewhere", 2,
                "onShowAlertDialog", question);

        screen.renderer.nativeOnPause();
        JniInterface.responseDialog(MAIN, 6, 1);
        screen.render(120);
        checks.equal(MAIN, screen.activity.getCurrentSceneIndex(),
                "the answer given while the game is in the background waits");
        screen.renderer.nativeOnResume();
        checks.check(renderUntilScene(TITLE, 30), "on return the kept answer leaves the room");
        screen.render(70);
    }

    /** The Start button of the title, in design points. */
    private float[] titleStart() throws Exception {
        final float gap = (screen.visibleWidth() - 518) / 3;
        final float left = screen.visibleOriginX() + gap + 129.5f;
        final float upperRow = 32 + screen.imageSize("image/title_button_collection.png")[1] + 11
                + screen.imageSize("image/title_button_start.png")[1] / 2f;
        return new float[] {left, upperRow};
    }

    // --- host calls ---

    private void collect() {
        final List<Call> taken = JniInterface.takeCalls();
        pending.addAll(taken);
        all.addAll(taken);
    }

    /** Renders up to `frames` frames until the call shows up; takes it out of the pending calls. */
    private Call awaitCall(int frames, String method, Object... arguments) {
        for (int frame = 0;; frame++) {
            collect();
            for (Iterator<Call> it = pending.iterator(); it.hasNext();) {
                final Call call = it.next();
                if (call.is(method, arguments)) {
                    it.remove();
                    return call;
                }
            }
            if (frame >= frames) {
                return null;
            }
            screen.render(1);
        }
    }

    private Call expectCall(String what, int frames, String method, Object... arguments) {
        final Call call = awaitCall(frames, method, arguments);
        checks.check(call != null, call != null ? what : what + " (pending: " + pending + ")");
        return call;
    }

    private void expectNoCall(String what, String method, Object... arguments) {
        collect();
        checks.check(pending.stream().noneMatch(c -> c.is(method, arguments)), what);
    }

    private boolean renderUntilScene(int index, int frames) {
        for (int frame = 0; frame <= frames; frame++) {
            if (screen.activity.getCurrentSceneIndex() == index) {
                return true;
            }
            screen.render(1);
        }
        return false;
    }
}
