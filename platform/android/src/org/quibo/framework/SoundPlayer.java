package org.quibo.framework;

import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;

import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * What the native library asks to hear, on the game thread: the effects through a SoundPool, the
 * music through one MediaPlayer. Files are full paths in the copied assets. No call waits: an effect
 * asked for before the pool has loaded it is played when it has. The library gives each effect play
 * its own id, so one can be stopped. A file that cannot be played is told once in the log and stays
 * silent.
 */
public final class SoundPlayer {
    private static final String TAG = "quibo";
    private static final int STREAMS = 8;

    private static SoundPool pool;
    private static final Map<String, Integer> sounds = new HashMap<>();
    private static final Map<Integer, Boolean> loaded = new HashMap<>();
    private static final Map<Integer, Integer> streams = new HashMap<>();        // effect id to stream
    private static final Map<Integer, Runnable> waitingForLoad = new HashMap<>();  // sound to its play
    private static float effectsVolume = 1;

    private static MediaPlayer music;
    private static String musicPath;
    private static float musicVolume = 1;

    private SoundPlayer() {
    }

    // --- effects ---

    private static synchronized SoundPool pool() {
        if (pool == null) {
            pool = new SoundPool(STREAMS, AudioManager.STREAM_MUSIC, 0);
            pool.setOnLoadCompleteListener((p, sound, status) -> loadComplete(sound, status == 0));
        }
        return pool;
    }

    private static synchronized void loadComplete(int sound, boolean ok) {
        loaded.put(sound, ok);
        final Runnable play = waitingForLoad.remove(sound);
        if (play != null && ok) {
            play.run();
        }
    }

    private static synchronized int soundOf(String path) {
        final Integer known = sounds.get(path);
        if (known != null) {
            return known;
        }
        final int sound = pool().load(path, 1);
        if (sound == 0) {
            Log.w(TAG, "cannot load the sound " + path);
        }
        sounds.put(path, sound);
        return sound;
    }

    public static void preloadEffect(String path) {
        soundOf(path);
    }

    public static synchronized void playEffect(int id, String path, boolean loop) {
        final int sound = soundOf(path);
        if (sound == 0) {
            return;
        }
        final Runnable play = () -> streams.put(id, pool().play(sound, effectsVolume, effectsVolume, 1, loop ? -1 : 0, 1));
        if (Boolean.TRUE.equals(loaded.get(sound))) {
            play.run();
        } else if (!loaded.containsKey(sound)) {
            waitingForLoad.put(sound, play);
        }
    }

    public static synchronized void stopEffect(int id) {
        final Integer stream = streams.remove(id);
        if (stream != null) {
            pool().stop(stream);
        }
    }

    public static synchronized void pauseAllEffects() {
        pool().autoPause();
    }

    public static synchronized void resumeAllEffects() {
        pool().autoResume();
    }

    public static synchronized void stopAllEffects() {
        for (int stream : streams.values()) {
            pool().stop(stream);
        }
        streams.clear();
    }

    public static synchronized void unloadEffect(String path) {
        final Integer sound = sounds.remove(path);
        if (sound != null && sound != 0) {
            pool().unload(sound);
            loaded.remove(sound);
            waitingForLoad.remove(sound);
        }
    }

    public static synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
        for (int stream : streams.values()) {
            pool().setVolume(stream, volume, volume);
        }
    }

    // --- music ---

    public static synchronized void preloadMusic(String path) {
        prepare(path);
    }

    public static synchronized void playMusic(String path, boolean loop) {
        if (!prepare(path)) {
            return;
        }
        music.setLooping(loop);
        music.seekTo(0);
        music.start();
    }

    /** The one player holds `path`, prepared; false (logged) when it cannot. */
    private static boolean prepare(String path) {
        if (music != null && path.equals(musicPath)) {
            return true;
        }
        releaseMusic();
        final MediaPlayer player = new MediaPlayer();
        try {
            player.setDataSource(path);
            player.prepare();
        } catch (IOException | IllegalStateException e) {
            Log.w(TAG, "cannot play the music " + path + ": " + e.getMessage());
            player.release();
            return false;
        }
        player.setVolume(musicVolume, musicVolume);
        music = player;
        musicPath = path;
        return true;
    }

    private static void releaseMusic() {
        if (music != null) {
            music.release();
            music = null;
            musicPath = null;
        }
    }

    public static synchronized void stopMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
            music.seekTo(0);
        }
    }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
        }
    }

    public static synchronized void resumeMusic() {
        if (music != null) {
            music.start();
        }
    }

    public static synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) {
            music.setVolume(volume, volume);
        }
    }
}
