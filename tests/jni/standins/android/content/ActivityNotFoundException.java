package android.content;

/** Stand-in: nothing can handle an intent. */
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;
}
