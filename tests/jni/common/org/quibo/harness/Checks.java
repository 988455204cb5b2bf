package org.quibo.harness;

import java.util.Objects;

/** Named checks: each prints its outcome; any failure makes the run end with a non-zero status. */
public final class Checks {
    private int failures;

    public void check(boolean ok, String what) {
        System.out.println((ok ? "ok:   " : "FAIL: ") + what);
        if (!ok) {
            failures++;
        }
    }

    public void equal(Object expected, Object actual, String what) {
        final boolean ok = Objects.deepEquals(expected, actual);
        check(ok, ok ? what : what + " (expected " + expected + ", got " + actual + ")");
    }

    /** Prints the summary and ends the process: 0 when every check held. */
    public void finish() {
        System.out.println(failures == 0 ? "all checks held" : failures + " check(s) failed");
        System.out.flush();
        System.exit(failures == 0 ? 0 : 1);
    }
}
