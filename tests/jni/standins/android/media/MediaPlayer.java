package android.media;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in: a player that plays nothing, recording the file of every start from the beginning (not a
 * resume), so a test can check the music the game asked for.
 */
public class MediaPlayer {
    private static final List<String> started = new ArrayList<>();
    private String source;
    private boolean playing;
    private boolean fromStart = true;

    /** The files of the music started so far, oldest first, and forgets them. */
    public static synchronized List<String> takeStarted() {
        final List<String> taken = new ArrayList<>(started);
        started.clear();
        return taken;
    }

    public void setDataSource(String path) throws IOException {
        if (!new File(path).isFile()) {
            throw new IOException("no file " + path);
        }
        source = path;
    }

    public void prepare() throws IOException {
    }

    public void setLooping(boolean loop) {
    }

    public void seekTo(int milliseconds) {
        fromStart = milliseconds == 0;
    }

    public void start() {
        if (!playing && fromStart) {
            synchronized (MediaPlayer.class) {
                started.add(source);
            }
        }
        playing = true;
        fromStart = false;
    }

    public void pause() {
        playing = false;
    }

    public boolean isPlaying() {
        return playing;
    }

    public void setVolume(float left, float right) {
    }

    public void release() {
        playing = false;
    }
}
