package org.quibo.framework;

import android.content.Context;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

import org.quibo.harness.Checks;

/**
 * The shipped PackagedAssets on the stand-in AssetManager: the first start of a version
 * copies every file, a later start of the same version copies nothing, a new version copies again,
 * and a copy interrupted halfway is thrown away and made again.
 *
 * Arguments: the package's assets folder and the app's files folder (both made here).
 */
public final class PackagedAssetsCheck {
    private PackagedAssetsCheck() {
    }

    public static void main(String[] args) throws IOException {
        final Checks checks = new Checks();
        // Where the stand-ins find the package and the files, before they are first used.
        System.setProperty("quibo.packaged.assets", args[0]);
        System.setProperty("quibo.files", args[1]);
        final File packaged = new File(args[0]);
        final File files = new File(args[1]);
        write(new File(packaged, "image/a.png"), "picture");
        write(new File(packaged, "sound/deep/b.ogg"), "sound");
        final Context context = new Context();

        final File copied = PackagedAssets.copyOnce(context, "1");
        checks.equal(new File(files, "assets"), copied, "the assets go into the files directory");
        checks.equal("picture", read(new File(copied, "image/a.png")), "a file is copied");
        checks.equal("sound", read(new File(copied, "sound/deep/b.ogg")), "a file two folders down is copied");

        write(new File(copied, "image/a.png"), "changed since");
        PackagedAssets.copyOnce(context, "1");
        checks.equal("changed since", read(new File(copied, "image/a.png")), "the same version copies nothing again");

        PackagedAssets.copyOnce(context, "2");
        checks.equal("picture", read(new File(copied, "image/a.png")), "a new version copies again");

        // A copy cut off halfway (the app killed) leaves its folder behind; the next start makes it anew.
        write(new File(files, "assets.new/image/a.png"), "half");
        write(new File(files, "assets.new/left-over"), "stale");
        final File again = PackagedAssets.copyOnce(context, "3");
        checks.equal("picture", read(new File(again, "image/a.png")), "after an interrupted copy the files are whole");
        checks.check(!new File(again, "left-over").exists(), "nothing of the interrupted copy is kept");
        checks.check(!new File(files, "assets.new").exists(), "the copy's own folder is gone once it is in place");
        checks.finish();
    }

    private static void write(File file, String text) throws IOException {
        Files.createDirectories(file.getParentFile().toPath());
        Files.write(file.toPath(), text.getBytes(StandardCharsets.UTF_8));
    }

    private static String read(File file) throws IOException {
        return new String(Files.readAllBytes(file.toPath()), StandardCharsets.UTF_8);
    }
}
