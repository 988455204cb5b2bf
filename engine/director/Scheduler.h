#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Per-frame updates (lower priority first, then the order scheduled) and member functions run at an
// interval (an interval of 0 runs every frame; a long frame runs an interval function once per
// elapsed interval, at most a few times). Paused targets are skipped. Safe against scheduling and
// unscheduling from inside a callback.
class Scheduler {
public:
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, Node::Selector selector, float interval, bool paused);
    void unschedule(Node* target, Node::Selector selector);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    bool isScheduledUpdate(const Node* target) const;
    bool isScheduled(const Node* target, Node::Selector selector) const;

    // Scales dt for everything the scheduler runs (1 by default).
    void setTimeScale(float scale) { timeScale = scale; }
    float getTimeScale() const { return timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        bool paused;
        bool removed;
    };
    struct TimerEntry {
        Node* target;
        Node::Selector selector;
        float interval;
        float elapsed;
        bool paused;
        bool removed;
    };
    std::vector<UpdateEntry> updates;
    std::vector<TimerEntry> timers;
    std::vector<const Node*> pausedTargets;
    float timeScale = 1;
    bool updating = false;
};

} // namespace engine
