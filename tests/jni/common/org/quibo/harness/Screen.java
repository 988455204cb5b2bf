package org.quibo.harness;

import java.io.DataInputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

import org.quibo.framework.BaseGameActivity;
import org.quibo.framework.GameRenderer;

/**
 * Drives the game through the renderer glue as a host does: frames, and touches and keys in surface
 * pixels with the origin at the top left. Positions are worked out in the game's design points (720 x
 * 960, origin at the lower left) and turned into pixels with the fill-and-crop view the game uses.
 */
final class Screen {
    static final float DESIGN_WIDTH = 720;
    static final float DESIGN_HEIGHT = 960;
    static final int KEY_BACK = 4;
    static final int KEY_MENU = 82;

    /** The shipped activity, on stand-ins of the Android classes; its natives are what is used here. */
    final BaseGameActivity activity = new BaseGameActivity();
    final GameRenderer renderer = new GameRenderer();
    private final int width;
    private final int height;
    private final Path assets;

    Screen(int widthInPixels, int heightInPixels) {
        width = widthInPixels;
        height = heightInPixels;
        final String chosen = System.getenv("QUIBO_ASSET_DIR");
        assets = Paths.get(chosen == null ? "assets" : chosen);
        activity.setAssetDirectory(assets.toString());
    }

    /** Pixels per design point: the view fills the surface and crops what overflows. */
    float scale() {
        return Math.max(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    }

    /** The lower left corner of the visible part of the design area, in design points. */
    float visibleOriginX() {
        return (DESIGN_WIDTH - width / scale()) / 2;
    }

    float visibleOriginY() {
        return (DESIGN_HEIGHT - height / scale()) / 2;
    }

    float visibleWidth() {
        return width / scale();
    }

    float pixelX(float designX) {
        return (designX - visibleOriginX()) * scale();
    }

    float pixelY(float designY) {
        return height - (designY - visibleOriginY()) * scale();
    }

    void render(int frames) {
        for (int i = 0; i < frames; i++) {
            renderer.nativeRender();
        }
    }

    /** Down in one frame, up in the next, at a point in design points. */
    void tap(float designX, float designY) {
        down(0, pixelX(designX), pixelY(designY));
        up(0, pixelX(designX), pixelY(designY));
    }

    /** One phase of touch `id` at a point in surface pixels, then the frame it is delivered in. */
    void down(int id, float x, float y) {
        renderer.nativeTouchesBegin(id, x, y);
        render(1);
    }

    void move(int id, float x, float y) {
        renderer.nativeTouchesMove(id, x, y);
        render(1);
    }

    void up(int id, float x, float y) {
        renderer.nativeTouchesEnd(id, x, y);
        render(1);
    }

    void cancel(int id, float x, float y) {
        renderer.nativeTouchesCancel(id, x, y);
        render(1);
    }

    boolean key(int keyCode) {
        final boolean taken = renderer.nativeKeyDown(keyCode);
        render(1);
        return taken;
    }

    /** Width and height of a PNG asset, read from its header. */
    int[] imageSize(String asset) throws IOException {
        try (DataInputStream in = new DataInputStream(Files.newInputStream(assets.resolve(asset)))) {
            in.skipNBytes(16);
            return new int[] {in.readInt(), in.readInt()};
        }
    }
}
