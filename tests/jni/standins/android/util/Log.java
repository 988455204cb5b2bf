package android.util;

/** Stand-in: the system log is standard error. */
public final class Log {
    private Log() {
    }

    public static int w(String tag, String message) {
        System.err.println(tag + " W " + message);
        return 0;
    }

    public static int e(String tag, String message) {
        System.err.println(tag + " E " + message);
        return 0;
    }
}
