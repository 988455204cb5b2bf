#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include <string>

#include "engine/backend/gles/GlesBackend.h"

class GameApplication;

// The renderer side of the library: creates the one game when the host reports its first drawing
// surface and drives it frame by frame, drawn with OpenGL ES into the host's current context
// (GLSurfaceView's) at the surface's size, frame time real time, sound through the host's
// SoundPlayer. Assets come from the directory the host handed over (the package's assets copied into
// the app's files), stored data go to the data directory it handed over (else the engine's own), the
// language from the locale.
//
// Two settings of the environment are for test hosts, as the desktop's --fixed-step and --seed (named
// with the application's prefix): QUIBO_FIXED_STEP=1 advances every frame by exactly the animation
// interval, QUIBO_SEED=N seeds the game's random numbers. A phone sets neither.
//
// The renderer calls are meant for the host's renderer thread, which then is the game thread; they are
// serialised here all the same, so a host that delivers touches or pauses from another thread cannot
// race a frame. Calls before the game exists are ignored.
class MyGameRunner {
public:
    static MyGameRunner& shared();
    ~MyGameRunner();
    MyGameRunner(const MyGameRunner&) = delete;
    MyGameRunner& operator=(const MyGameRunner&) = delete;

    // Where the host put the assets and where the game may keep its data; taken by the next start.
    void setAssetDirectory(const std::string& directory);
    void setDataDirectory(const std::string& directory);

    // The first call with a usable size sets the frame size in pixels, creates the game and launches
    // it. A later call reports a new GL context (the old one and every name in it are gone); the game
    // goes on at the size it had. Answers whether this call started the game.
    bool start(int widthInPixels, int heightInPixels);
    // The surface changed size (turned, split screen): the game keeps its frame, drawn fitted into
    // the new surface with black bars; touches are taken in the new surface's pixels.
    void resize(int widthInPixels, int heightInPixels);
    bool isStarted() const { return started; }

    void renderFrame();
    // Pixels with the origin at the top left of the surface; delivered with the next frame.
    void queueTouch(engine::InputQueue::Kind kind, int id, float x, float y);
    // The Android key codes of back (4) and menu (82); answers whether the game took the key.
    bool keyDown(int keyCode);
    void enterBackground();
    void enterForeground();

private:
    MyGameRunner();
    bool ready(const char* what) const;   // call with the lock held
    void useAssetDirectory();
    static bool usableSize(const char* what, int widthInPixels, int heightInPixels);

    mutable std::recursive_mutex rendererMutex;
    std::unique_ptr<GameApplication> application;
    engine::GlesBackend* backend = nullptr;   // owned by the director
    std::string assetDirectory;
    std::string dataDirectory;
    std::atomic<bool> started{false};
};
