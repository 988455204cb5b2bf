package android.view;

/** Stand-in: the key codes the host passes on. */
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;
}
