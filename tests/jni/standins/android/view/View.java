package android.view;

import android.content.Context;

/** Stand-in: a view that takes touches. */
public class View {
    public interface OnTouchListener {
        boolean onTouch(View view, MotionEvent event);
    }

    public View(Context context) {
    }

    public void setOnTouchListener(OnTouchListener listener) {
    }
}
