package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;

/** Stand-in: the activity's life and what the host asks of it. The test plays the system: performCreate. */
public class Activity extends Context {
    public final void performCreate(Bundle savedInstanceState) {
        onCreate(savedInstanceState);
    }

    protected void onCreate(Bundle savedInstanceState) {
    }

    protected void onPause() {
    }

    protected void onResume() {
    }

    protected void onDestroy() {
    }

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }

    public void setContentView(View view) {
    }

    public void runOnUiThread(Runnable work) {
        work.run();
    }

    public boolean isFinishing() {
        return false;
    }

    public void finish() {
    }
}
