package android.content.res;

import android.util.DisplayMetrics;

/** Stand-in: the display's metrics. */
public class Resources {
    public DisplayMetrics getDisplayMetrics() {
        return new DisplayMetrics();
    }
}
