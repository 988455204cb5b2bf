#pragma once

#include <functional>
#include <vector>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Geometry.h"
#include "game/stage/MyTablePosition.h"

namespace engine {
class Node;
}

class MyAbstractStageLayer;

// Plays a room on the null backend the way a careful player would, through the real input path
// (frame pixels, the backend's queue, the touch dispatcher): reads through the speech, flips the
// breaker, and touches a jewel cell only at a moment when no trap covers the touched point; it asks
// every trap's collide before it touches. It can also walk into a trap on purpose.
//
// The room must be on the running scene. Every wait is counted in frames of the director's fixed
// step, never on the wall clock; a wait that runs out answers false.
class RoomPlayer {
public:
    RoomPlayer(engine::NullBackend* backend, MyAbstractStageLayer* room);

    void step(int frames = 1);
    // Down in one frame, up in the next; `point` in design points of the screen.
    void tap(const engine::Point& point);
    bool waitUntil(const std::function<bool()>& done, float seconds);
    bool waitForMode(int mode, float seconds);

    // Touches through the pages of a tutorial room until the speech is over (true at once in a room
    // without speech).
    bool finishSpeech(float seconds = 30);
    // Speech, breaker, lights out, mission-start banner: true once the room is in play.
    bool startPlay(float seconds = 30);

    // Whether some trap would catch a touch at `point` now (every trap's collide is asked).
    bool isCovered(const engine::Point& point) const;
    // A point inside the cell that no trap covers now.
    bool findSafePoint(const MyTablePosition& cell, engine::Point& point) const;
    // A point on the board that some trap covers now.
    bool findCoveredPoint(engine::Point& point) const;

    // The jewel cells not yet taken in this attempt, in ascending cell index.
    std::vector<MyTablePosition> remainingJewels() const;
    // Waits for a moment the cell is safe and the room takes touches, then touches it; true when
    // the jewel was taken.
    bool takeJewel(const MyTablePosition& cell, float seconds = 20);
    // Takes every remaining jewel, each the first moment it is safe, and waits for the end banner:
    // true when the attempt reported its end after mission complete.
    bool takeAllJewels(float seconds = 55);
    // Touches a point a trap covers, as soon as the room takes touches; true when it cost a life.
    bool touchTrap(float seconds = 10);

    // Frames played by this player so far.
    int framesPlayed() const { return frames; }

private:
    bool takesTouches() const;
    engine::Point toScreen(const engine::Node* node, const engine::Point& local) const;

    engine::NullBackend* const backend;
    MyAbstractStageLayer* const room;
    int frames = 0;
};
