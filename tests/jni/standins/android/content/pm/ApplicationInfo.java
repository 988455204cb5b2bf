package android.content.pm;

/** Stand-in: the app's label. */
public class ApplicationInfo {
    public CharSequence loadLabel(PackageManager manager) {
        return "Quibo";
    }
}
