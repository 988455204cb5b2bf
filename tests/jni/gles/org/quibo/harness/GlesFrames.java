package org.quibo.harness;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

import javax.imageio.ImageIO;

import org.quibo.framework.BaseGameActivity;
import org.quibo.framework.GameRenderer;
import org.quibo.framework.JniInterface;
import org.quibo.framework.JniInterface.Call;

import android.media.MediaPlayer;
import android.media.SoundPool;
import android.opengl.GLSurfaceView;

/**
 * The shipped host as Android runs it: the activity is created (it initialises the bridge, hands over
 * the settings, copies the package's assets, here those of the system property quibo.packaged.assets,
 * into its files directory, the property quibo.files, and names that directory to the library), and the
 * renderer it gives its GLSurfaceView is driven as the view's thread drives it, on a real EGL context of
 * Mesa's made current on this thread: onSurfaceCreated, onSurfaceChanged, then onDrawFrame for every
 * frame, while a script of the desktop's form (wait, tap, key back or menu, screenshot, quit) plays the
 * game. Its waits are counted in frames: the desktop's wait-for waits until a scene has settled, which
 * the host cannot see, so the scripts here wait a fixed number of frames instead. Each screenshot is
 * the frame read back with glReadPixels, saved as PNG; the host's start request is answered on the
 * next frame, as the desktop host answers it. Before the frame of one named screenshot the context
 * is destroyed and made again, as after a pause. At the end the effects and music the shipped
 * SoundPlayer was asked for are written to sounds.txt, asset paths one a line.
 *
 * Arguments: width height script output-directory [screenshot-after-a-lost-context]
 */
public final class GlesFrames {
    private final int width;
    private final int height;
    private final Screen screen;
    private GameRenderer renderer;
    private final Path output;
    private final String lossShot;
    private final String assetPrefix;

    private GlesFrames(int width, int height, Path output, String lossShot) {
        this.width = width;
        this.height = height;
        this.screen = new Screen(width, height);
        this.output = output;
        this.lossShot = lossShot;
        this.assetPrefix = new File(System.getProperty("quibo.files"), "assets").getPath() + "/";
    }

    /** The game's own activity, in a game that shows no ad banner. */
    private static final class GameActivity extends BaseGameActivity {
        @Override
        protected float adBannerHeightInPixels() {
            return 0;
        }
    }

    public static void main(String[] args) throws Exception {
        final Path output = Paths.get(args[3]);
        Files.createDirectories(output);
        final GlesFrames run = new GlesFrames(Integer.parseInt(args[0]), Integer.parseInt(args[1]), output,
                args.length > 4 ? args[4] : "");
        final int status = run.play(Files.readAllLines(Paths.get(args[2]), StandardCharsets.UTF_8));
        System.out.flush();
        System.exit(status);
    }

    private int play(List<String> script) throws IOException, InterruptedException {
        new GameActivity().performCreate(null);
        for (int waited = 0; (renderer = (GameRenderer) GLSurfaceView.latestRenderer()) == null; waited++) {
            if (waited > 600) {
                System.out.println("FAIL: the activity never made its view");
                return 1;
            }
            Thread.sleep(100);
        }
        if (!EglSurface.make(width, height)) {
            System.out.println("FAIL: no EGL context");
            return 1;
        }
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, width, height);

        for (int i = 0; i < script.size(); i++) {
            final String[] words = script.get(i).trim().split("\\s+");
            final String next = i + 1 < script.size() ? script.get(i + 1).trim() : "";
            switch (words[0]) {
                case "":
                case "#":
                    break;
                case "wait": {
                    final int frames = Integer.parseInt(words[1]);
                    for (int f = 0; f < frames; f++) {
                        if (f == frames - 1 && !lossShot.isEmpty() && next.equals("screenshot " + lossShot)) {
                            loseContext();
                        }
                        frame();
                    }
                    break;
                }
                case "tap": {
                    final float x = Float.parseFloat(words[1]);
                    final float y = Float.parseFloat(words[2]);
                    renderer.nativeTouchesBegin(0, screen.pixelX(x), screen.pixelY(y));
                    frame();
                    renderer.nativeTouchesEnd(0, screen.pixelX(x), screen.pixelY(y));
                    break;
                }
                case "key":
                    renderer.nativeKeyDown(words[1].equals("back") ? Screen.KEY_BACK : Screen.KEY_MENU);
                    frame();
                    break;
                case "screenshot":
                    save(words[1]);
                    break;
                case "quit":
                    i = script.size();
                    break;
                default:
                    System.out.println("FAIL: line " + (i + 1) + " is not understood here: " + script.get(i));
                    return 1;
            }
        }
        writeSounds();
        EglSurface.destroy();
        return 0;
    }

    /** One frame as the view draws it; the host's requests of the frame before answered first. */
    private void frame() {
        for (Call call : JniInterface.takeCalls()) {
            if (call.method.equals("onRequestEvent") && (Integer) call.arguments[2] >= 0) {
                JniInterface.response((Integer) call.arguments[0], (Integer) call.arguments[1],
                        (Integer) call.arguments[2], (Integer) call.arguments[3], 1);
            }
        }
        renderer.onDrawFrame(null);
    }

    private void loseContext() {
        EglSurface.destroy();
        if (!EglSurface.make(width, height)) {
            throw new IllegalStateException("no EGL context after the loss");
        }
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, width, height);
    }

    private void save(String name) throws IOException {
        final byte[] rgba = EglSurface.read();
        final BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                final int at = (y * width + x) * 4;
                image.setRGB(x, y, (rgba[at] & 0xff) << 16 | (rgba[at + 1] & 0xff) << 8 | (rgba[at + 2] & 0xff));
            }
        }
        ImageIO.write(image, "png", output.resolve(name).toFile());
    }

    private void writeSounds() throws IOException {
        try (PrintWriter out = new PrintWriter(Files.newBufferedWriter(output.resolve("sounds.txt")))) {
            for (String file : MediaPlayer.takeStarted()) {
                out.println("music " + asset(file));
            }
            for (String file : SoundPool.takePlayed()) {
                out.println("effect " + asset(file));
            }
        }
    }

    private String asset(String path) {
        return path.startsWith(assetPrefix) ? path.substring(assetPrefix.length()) : path;
    }
}
