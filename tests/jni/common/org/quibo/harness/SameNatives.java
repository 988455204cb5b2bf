package org.quibo.harness;

import java.io.File;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;
import java.util.Set;
import java.util.TreeSet;

/**
 * The test hosts replace the shipped JniInterface with their own (one records the host methods the
 * game calls, one lacks them). Each must declare exactly the natives of the shipped class, with the
 * same parameters, results and static-ness, or a test could pass where a phone would fail to link.
 * The recording host must also offer every host method the shipped class offers, by the same
 * signature, for the game finds them by name and signature.
 *
 * Arguments: the shipped classes' directory, then the test hosts' class directories.
 */
public final class SameNatives {
    private SameNatives() {
    }

    public static void main(String[] args) throws Exception {
        final Checks checks = new Checks();
        final Class<?> shipped = load(args[0]);
        final Set<String> shippedNatives = declarations(shipped, true);
        final Set<String> shippedHostMethods = declarations(shipped, false);
        checks.check(shippedNatives.size() >= 5, "the shipped JniInterface declares the bridge's natives");
        for (String host : Arrays.copyOfRange(args, 1, args.length)) {
            final Class<?> copy = load(host);
            checks.equal(shippedNatives, declarations(copy, true), "the natives of " + host + "'s JniInterface");
            if (host.endsWith("recording_host")) {
                final Set<String> offered = declarations(copy, false);
                checks.check(offered.containsAll(shippedHostMethods),
                        "the recording host offers every host method of the shipped one: " + shippedHostMethods);
            }
        }
        checks.finish();
    }

    private static Class<?> load(String directory) throws Exception {
        final URLClassLoader loader = new URLClassLoader(new URL[] {new File(directory).toURI().toURL()}, null);
        return Class.forName("org.quibo.framework.JniInterface", false, loader);
    }

    /** "static native void response(int, int, int, int, int)" and the like, public methods only. */
    private static Set<String> declarations(Class<?> type, boolean natives) {
        final Set<String> found = new TreeSet<>();
        for (Method method : type.getDeclaredMethods()) {
            final int modifiers = method.getModifiers();
            if (Modifier.isNative(modifiers) != natives || !Modifier.isPublic(modifiers)) {
                continue;
            }
            found.add((Modifier.isStatic(modifiers) ? "static " : "") + method.getReturnType().getName() + " "
                    + method.getName() + Arrays.toString(method.getParameterTypes()));
        }
        return found;
    }
}
