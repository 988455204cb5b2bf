package android.util;

/** Stand-in: pixels per density-independent pixel. */
public class DisplayMetrics {
    public float density = 2;
}
