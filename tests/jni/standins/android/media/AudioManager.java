package android.media;

/** Stand-in: the stream the game's sounds play on. */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
}
