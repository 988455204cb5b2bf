#pragma once

#include <unordered_set>
#include <vector>

#include "engine/director/EngineServices.h"
#include "engine/scene/Node.h"

namespace engine {

// Per-frame updates (lower priority first, then the order scheduled) and member functions run at an
// interval (an interval of 0 runs every frame with the frame's dt; otherwise the function gets the
// interval as its dt, once per elapsed interval, at most 4 times in one frame). Paused targets are
// skipped. Safe against scheduling and unscheduling from inside a callback: what is scheduled
// during an update first runs in the next frame; what is unscheduled is not called again.
// A target's paused state is kept even when it has nothing scheduled (nodes pause on leaving the
// running scene), so what it schedules later starts paused too.
class Scheduler : public SchedulerService {
public:
    void scheduleUpdate(Node* target, int priority, bool paused) override;
    void unscheduleUpdate(Node* target) override;
    void schedule(Node* target, Node::Selector selector, float interval, bool paused) override;
    void unschedule(Node* target, Node::Selector selector) override;
    void unscheduleAllForTarget(Node* target) override;
    void unscheduleAll();
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    bool isTargetPaused(const Node* target) const override;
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
        double elapsed;
        bool paused;
        bool removed;
    };
    void insertUpdate(const UpdateEntry& entry);
    void dropRemoved();
    TimerEntry* findTimer(const Node* target, Node::Selector selector);

    std::vector<UpdateEntry> updates;        // ascending priority, then the order scheduled
    std::vector<UpdateEntry> pendingUpdates; // scheduled while updating; join after the frame
    std::vector<TimerEntry> timers;
    std::unordered_set<const Node*> updateTargets;  // targets with a live per-frame update
    std::unordered_set<const Node*> pausedTargets;
    float timeScale = 1;
    bool updating = false;
    bool anyRemoved = false;  // entries marked removed wait for dropRemoved
};

} // namespace engine
