package android.content.pm;

/** Stand-in: the installed version. */
public class PackageInfo {
    public long getLongVersionCode() {
        return 1;
    }
}
