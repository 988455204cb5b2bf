package org.quibo.framework;

import android.content.Context;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The package's assets as plain files, which the native library reads: copied from the APK's assets
 * into the app's files directory the first time a version of the app starts, and kept until another
 * version does. A copy is made in a directory of its own and takes the place of the old one only
 * when whole, so an interrupted copy is made again at the next start. Runs on a thread of its own,
 * never the render thread.
 */
final class PackagedAssets {
    private static final String TAG = "quibo";
    private static final String STAMP = ".version";

    private PackagedAssets() {
    }

    /** The directory holding this version's assets; null when they could not be copied. */
    static File copyOnce(Context context, String version) {
        final File target = new File(context.getFilesDir(), "assets");
        if (version.equals(readStamp(target))) {
            return target;
        }
        final File fresh = new File(context.getFilesDir(), "assets.new");
        try {
            deleteTree(fresh);
            copyTree(context.getAssets(), "", fresh);
            writeStamp(fresh, version);
            deleteTree(target);
            if (!fresh.renameTo(target)) {
                throw new IOException("cannot rename " + fresh + " to " + target);
            }
            return target;
        } catch (IOException e) {
            Log.e(TAG, "the assets could not be copied: " + e.getMessage());
            return null;
        }
    }

    private static void copyTree(AssetManager assets, String path, File into) throws IOException {
        final String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            copyFile(assets, path, into);
            return;
        }
        if (!into.isDirectory() && !into.mkdirs()) {
            throw new IOException("cannot make " + into);
        }
        for (String child : children) {
            copyTree(assets, path.isEmpty() ? child : path + "/" + child, new File(into, child));
        }
    }

    private static void copyFile(AssetManager assets, String path, File to) throws IOException {
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
            final byte[] buffer = new byte[64 * 1024];
            for (int read; (read = in.read(buffer)) > 0; ) {
                out.write(buffer, 0, read);
            }
        }
    }

    private static String readStamp(File directory) {
        try {
            return new String(Files.readAllBytes(new File(directory, STAMP).toPath()), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    private static void writeStamp(File directory, String version) throws IOException {
        Files.write(new File(directory, STAMP).toPath(), version.getBytes(StandardCharsets.UTF_8));
    }

    private static void deleteTree(File file) throws IOException {
        final File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteTree(child);
            }
        }
        if (file.exists() && !file.delete()) {
            throw new IOException("cannot delete " + file);
        }
    }
}
