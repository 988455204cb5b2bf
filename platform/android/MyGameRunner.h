#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/backend/null/NullBackend.h"

class GameApplication;

// The renderer side of the library: creates the one game when the host reports its first drawing
// surface and drives it frame by frame. On the desktop the game runs on the engine's null backend:
// assets from $QUIBO_ASSET_DIR (else this source tree's), stored data in the engine's writable
// directory ($QUIBO_DATA_DIR, else the desktop's data directory), the language from the locale,
// every frame at the fixed step.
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

    // The first call with a usable size sets the frame size in pixels, creates the game and launches
    // it; later calls do nothing. Answers whether this call started the game.
    bool start(int widthInPixels, int heightInPixels);
    bool isStarted() const { return started; }

    void renderFrame();
    // Pixels with the origin at the top left of the surface; delivered with the next frame.
    void queueTouch(engine::NullBackend::InputKind kind, int id, float x, float y);
    // The Android key codes of back (4) and menu (82); answers whether the game took the key.
    bool keyDown(int keyCode);
    void enterBackground();
    void enterForeground();

private:
    MyGameRunner();
    bool ready(const char* what) const;   // call with the lock held

    mutable std::recursive_mutex rendererMutex;
    std::unique_ptr<GameApplication> application;
    engine::NullBackend* backend = nullptr;   // owned by the director
    std::atomic<bool> started{false};
};
