package org.quibo.harness;

import org.quibo.framework.JniInterface;

/**
 * A host whose JniInterface has none of the methods the game calls, and that also calls everything
 * too early and with values out of range. Every request of the game must come to nothing and the game
 * must keep running: the host's answers still lead it from the logo into a room and back to the title.
 */
public final class BareHost {
    private static final int TITLE = 0;
    private static final int SELECT = 1;
    private static final int MAIN = 3;

    public static void main(String[] args) throws Exception {
        final Checks checks = new Checks();
        System.loadLibrary("quibo");
        final Screen screen = new Screen(720, 960);

        // Everything before the bridge is initialised and before the first surface.
        checks.equal(-1, screen.activity.getCurrentSceneIndex(), "the scene index before anything");
        checks.check(!screen.activity.useCurrentSceneAdBannerTop(), "no banner is used before the game starts");
        screen.render(5);
        screen.renderer.nativeTouchesBegin(7, 100, 100);
        screen.renderer.nativeTouchesMove(7, Float.NaN, Float.POSITIVE_INFINITY);
        screen.renderer.nativeTouchesCancel(7, 100, 100);
        checks.check(!screen.renderer.nativeKeyDown(Screen.KEY_MENU), "no key is taken before the game starts");
        screen.renderer.nativeOnPause();
        screen.renderer.nativeOnResume();
        JniInterface.response(-1, 0, 1, 2, 1);
        JniInterface.responseDialog(3, 6, 1);
        JniInterface.exitProcessed(true);
        JniInterface.completeInitialize();
        screen.activity.setFramesPerSecond(-3);
        screen.activity.setAdBannerHeight(Float.NEGATIVE_INFINITY);
        screen.activity.setFirstSceneIndex(-7);
        screen.activity.setFirstSceneIndex(Integer.MAX_VALUE);
        screen.renderer.nativeInit(0, 0);
        screen.renderer.nativeInit(-1080, 1920);
        screen.render(5);
        checks.equal(-1, screen.activity.getCurrentSceneIndex(), "a surface without pixels does not start the game");
        checks.equal(0f, screen.activity.getScaleOnGameLayerX(), "nor does it set a screen scale");

        JniInterface.inittialize();
        screen.renderer.nativeInit(720, 960);
        checks.equal(1f, screen.activity.getScaleOnGameLayerX(), "a 720 x 960 surface has the screen scale 1");
        screen.render(10);   // the logo's request goes nowhere
        screen.renderer.nativeTouchesMove(3, Float.NaN, 5);
        JniInterface.response(-1, 0, 1, 2, 1);
        checks.check(untilScene(screen, TITLE, 300), "the answered logo changes to the title");
        screen.render(90);

        // Ranking and More Games (requests to nothing), then Start. No banner: the title uses none here.
        final float gap = (screen.visibleWidth() - 518) / 3;
        final float left = screen.visibleOriginX() + gap + 129.5f;
        final float right = screen.visibleOriginX() + screen.visibleWidth() - gap - 129.5f;
        final float lowerRow = 32 + screen.imageSize("image/title_button_more_games.png")[1] / 2f;
        final float upperRow = 32 + screen.imageSize("image/title_button_collection.png")[1] + 11
                + screen.imageSize("image/title_button_start.png")[1] / 2f;
        screen.tap(right, upperRow);
        screen.tap(left, lowerRow);
        screen.key(Screen.KEY_BACK);          // the exit question goes nowhere
        JniInterface.exitProcessed(false);
        screen.render(5);
        screen.tap(left, upperRow);
        checks.check(untilScene(screen, SELECT, 30), "Start still leads to the room select");
        screen.render(70);
        screen.tap(90 + 67.5f, Screen.DESIGN_HEIGHT - 231 - 67.5f);   // the grid is centred on the design width
        checks.check(untilScene(screen, MAIN, 30), "the tile of room 0 still leads to the play scene");
        screen.render(70);

        JniInterface.response(MAIN, 0, 1, 4, 1);
        screen.render(5);
        JniInterface.response(MAIN, 2, 5, 6, 1);
        screen.render(5);
        screen.key(Screen.KEY_BACK);          // the dialog goes nowhere
        JniInterface.responseDialog(MAIN, 6, 1);
        checks.check(untilScene(screen, TITLE, 30), "answering the unseen dialog leaves the room for the title");
        screen.render(120);
        checks.equal(TITLE, screen.activity.getCurrentSceneIndex(), "the game keeps running without the host's methods");
        checks.finish();
    }

    private static boolean untilScene(Screen screen, int index, int frames) {
        for (int frame = 0; frame <= frames; frame++) {
            if (screen.activity.getCurrentSceneIndex() == index) {
                return true;
            }
            screen.render(1);
        }
        return false;
    }
}
