package android.content;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;

import java.io.File;

/** Stand-in: what the host asks of its context. The files directory is the system property quibo.files, else a temporary one. */
public class Context {
    private static final File FILES = new File(System.getProperty("quibo.files",
            System.getProperty("java.io.tmpdir") + "/quibo-files"));

    public File getFilesDir() {
        return FILES;
    }

    public AssetManager getAssets() {
        return new AssetManager();
    }

    public Resources getResources() {
        return new Resources();
    }

    public String getString(int id) {
        return "";
    }

    public ApplicationInfo getApplicationInfo() {
        return new ApplicationInfo();
    }

    public PackageManager getPackageManager() {
        return new PackageManager();
    }

    public String getPackageName() {
        return "org.example.quibo";
    }

    public void startActivity(Intent intent) {
    }
}
