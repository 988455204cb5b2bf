package android.os;

/** Stand-in: work posted to a loop runs at once on the posting thread. */
public class Handler {
    public Handler(Looper looper) {
    }

    public boolean post(Runnable work) {
        work.run();
        return true;
    }
}
