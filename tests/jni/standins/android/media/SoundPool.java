package android.media;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in: a pool that loads at once and plays nothing, recording the file of every play, so a test
 * can check what the game asked to hear.
 */
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool pool, int sound, int status);
    }

    private static final List<String> played = new ArrayList<>();
    private final Map<Integer, String> files = new HashMap<>();
    private OnLoadCompleteListener listener;
    private int nextSound = 1;
    private int nextStream = 1;

    public SoundPool(int maxStreams, int streamType, int quality) {
    }

    /** The files of the effects played so far, oldest first, and forgets them. */
    public static synchronized List<String> takePlayed() {
        final List<String> taken = new ArrayList<>(played);
        played.clear();
        return taken;
    }

    public void setOnLoadCompleteListener(OnLoadCompleteListener completed) {
        listener = completed;
    }

    public int load(String path, int priority) {
        final int sound = nextSound++;
        files.put(sound, path);
        if (listener != null) {
            listener.onLoadComplete(this, sound, new java.io.File(path).isFile() ? 0 : 1);
        }
        return sound;
    }

    public int play(int sound, float left, float right, int priority, int loop, float rate) {
        synchronized (SoundPool.class) {
            played.add(files.get(sound));
        }
        return nextStream++;
    }

    public void stop(int stream) {
    }

    public void autoPause() {
    }

    public void autoResume() {
    }

    public boolean unload(int sound) {
        return files.remove(sound) != null;
    }

    public void setVolume(int stream, float left, float right) {
    }
}
