#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class ActionManager;
class Backend;
class KeypadDispatcher;
class RenderQueue;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    // Keep the aspect ratio and fill the frame; the overflow is cropped:
    // scale = max(frame.w / design.w, frame.h / design.h), visible size = frame / scale.
    NoBorder,
    // Keep the aspect ratio and fit the whole design inside the frame (bars where it does not fill).
    ShowAll,
};

// The game loop and the view. Owns the scheduler, the action manager and the dispatchers, runs one
// scene (or a transition) and hands the frame to the backend. Everything here runs on the game thread,
// except runOnGameThread, which any thread may call.
class Director {
public:
    static Director* getInstance();
    // Ends the running scene, drops every scheduled thing and the backend; the next getInstance()
    // starts from scratch. Tests call it between cases.
    static void purge();
    // The director when one exists, else null (never creates one; for destructors).
    static Director* getInstanceIfAny();

    // --- backend ---
    void setBackend(std::unique_ptr<Backend> backend);
    Backend* getBackend() const { return backend.get(); }

    // --- view ---
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize; }
    void setDesignResolutionSize(const Size& design, ResolutionPolicy policy = ResolutionPolicy::NoBorder);
    const Size& getDesignResolutionSize() const { return designSize; }
    // The design size once one is set, the frame size before.
    Size getWinSize() const;
    Point getVisibleOrigin() const;
    Size getVisibleSize() const;
    float getScaleX() const { return scaleX; }   // pixels per design point
    float getScaleY() const { return scaleY; }
    // Converts a frame pixel with the origin at the top left (as windows and Android give it) into
    // design points with the origin at the lower left.
    Point convertFramePixelToDesign(const Point& pixelTopLeft) const;
    // The inverse: design points to a frame pixel with the origin at the top left.
    Point convertDesignToFramePixel(const Point& design) const;
    // Pixels from the frame's left and bottom edge to the design area's visible part (0 for NoBorder;
    // the bars for ShowAll).
    Point getViewportOffset() const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval; }
    void setDisplayStats(bool show) { displayStats = show; }
    bool isDisplayStats() const { return displayStats; }

    // --- scenes ---
    // The first scene: entered at once (onEnter, onEnterTransitionDidFinish). With a scene already
    // running it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at the scene-switch point of a frame: after the input, actions and updates of that
    // frame, before drawing. Called from a touch or an update of frame N, the new scene is entered and
    // drawn in frame N and gets its first update in frame N + 1; called between frames, the switch
    // happens in the next frame (whose input and updates still go to the old scene). The old scene
    // gets onExitTransitionDidStart, onExit and cleanup; the new one onEnter and
    // onEnterTransitionDidFinish. A transition scene hands over the scenes itself.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene; }
    Scene* getNextScene() const { return nextScene; }

    // --- loop ---
    // One frame: take dt (fixed step when set or when the backend asks for it, else real time clamped
    // to 4 intervals), run the queued tasks, let the backend deliver input, step the actions, then the
    // scheduler (per-frame updates, interval functions), switch to a pending scene, draw and present
    // (unless the frame is the one shown: see setDrawEveryFrame), drain the autorelease pool. While
    // paused only the backend's events and the drawing happen.
    void mainLoop();
    // As mainLoop with an exact dt (tests).
    void stepFrame(float dt);
    void setFixedStep(bool fixed) { fixedStep = fixed; }
    bool isFixedStep() const { return fixedStep; }
    // The loop stands still for the player (the application is in the background): actions and
    // updates stop, touches and keys are dropped (the touches down are cancelled at once), and the
    // tasks queued meanwhile, such as the host's answers, wait and run in order in the first frame
    // after resume(). Drawing goes on, so the window keeps showing the game.
    void pause();
    void resume();
    bool isPaused() const { return paused; }
    unsigned long getTotalFrames() const { return totalFrames; }
    float getDeltaTime() const { return lastDelta; }
    // True once the backend reported that the user asked to quit (window closed).
    bool isQuitRequested() const { return quitRequested; }

    // Thread-safe: runs `task` on the game thread at the start of the next frame, in the order queued.
    void runOnGameThread(std::function<void()> task);
    std::size_t pendingTaskCount() const;

    Scheduler* getScheduler() const { return scheduler.get(); }
    ActionManager* getActionManager() const { return actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher.get(); }
    // The draw list of the last frame drawn (for tests and the screenshot): the one on screen.
    const RenderQueue& getLastFrame() const { return *drawnQueue; }

    // --- drawing only what changes ---
    // A frame whose draw list would put exactly the pixels of the last frame drawn on the surface is
    // neither drawn nor presented: the backend keeps the frame shown (and may wait for the next one
    // to be due). The logic still runs every frame. The first frame is always drawn, and so is every
    // frame after a change of the view (frame size, design size) or an invalidateFrame().
    //
    // setDrawEveryFrame(true) draws and presents every frame whatever it holds. A host whose
    // surface shows its back buffer after every frame, drawn or not (one that swaps buffers itself,
    // as Android's GLSurfaceView does after each onDrawFrame), must ask for it. The environment's
    // QUIBO_DRAW_EVERY_FRAME=1 sets it for a whole run (benchmarks and tests compare both ways).
    void setDrawEveryFrame(bool every) { drawEveryFrame = every; }
    bool isDrawEveryFrame() const { return drawEveryFrame; }
    // Something on the surface changed that the draw list does not show (a window uncovered or
    // resized, a lost context, a host drawing beside the game): the next frame is drawn.
    void invalidateFrame() { frameInvalid = true; }
    // Whether the frame run last was drawn and presented, and how many were since the start.
    bool wasLastFrameDrawn() const { return lastFrameDrawn; }
    unsigned long getDrawnFrames() const { return drawnFrames; }

private:
    Director();
    ~Director();
    void runTasks();
    void setNextScene();
    void drawScene();
    void updateViewGeometry();

    std::unique_ptr<Backend> backend;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<ActionManager> actionManager;
    std::unique_ptr<TouchDispatcher> touchDispatcher;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher;
    std::unique_ptr<RenderQueue> renderQueue;   // the frame being made
    std::unique_ptr<RenderQueue> drawnQueue;    // the last frame drawn

    Size frameSize{720, 960};
    Size designSize;
    ResolutionPolicy policy = ResolutionPolicy::NoBorder;
    float scaleX = 1, scaleY = 1;
    double animationInterval = 1.0 / 60;
    bool displayStats = false;

    Scene* runningScene = nullptr;  // retained
    Scene* nextScene = nullptr;     // retained
    bool paused = false;
    bool fixedStep = false;
    bool quitRequested = false;
    unsigned long totalFrames = 0;
    unsigned long drawnFrames = 0;
    bool drawEveryFrame = false;
    bool frameInvalid = true;
    bool lastFrameDrawn = false;
    float lastDelta = 0;
    double lastFrameTime = -1;

    mutable std::mutex taskMutex;
    std::vector<std::function<void()>> tasks;
};

} // namespace engine
