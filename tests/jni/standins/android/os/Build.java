package android.os;

/** Stand-in: the platform version the host reports to the game. */
public final class Build {
    private Build() {
    }

    public static final class VERSION {
        public static final int SDK_INT = 34;

        private VERSION() {
        }
    }
}
