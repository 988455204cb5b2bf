package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;

/** Stand-in: the package's assets, read from the directory the system property quibo.packaged.assets names. */
public class AssetManager {
    private static final String ROOT = System.getProperty("quibo.packaged.assets", "assets");

    public String[] list(String path) throws IOException {
        final String[] children = new File(ROOT, path).list();
        return children != null ? children : new String[0];
    }

    public InputStream open(String path) throws IOException {
        return new FileInputStream(new File(ROOT, path));
    }
}
