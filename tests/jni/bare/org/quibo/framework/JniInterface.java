package org.quibo.framework;

/**
 * A host that offers none of the methods the game calls: only the bridge's natives, through which it
 * starts the bridge and answers. Every request of the game must then come to nothing, quietly.
 */
public final class JniInterface {
    private JniInterface() {
    }

    /** The shipped activity hands itself over; this host needs no activity. */
    static void attach(BaseGameActivity current) {
    }

    static void detach(BaseGameActivity finished) {
    }

    public static native void inittialize();

    public static native void completeInitialize();

    public static native void response(int sceneIndex, int eventCode, int waitMode, int nextMode, int result);

    public static native void responseDialog(int sceneIndex, int dialogId, int result);

    public static native void exitProcessed(boolean done);
}
