/*
 * Runs per-frame updates and interval timers from flat lists, with two target sets that answer
 * whether a target is scheduled or paused. While update() walks the lists, removals just mark
 * entries, new per-frame entries wait in pendingUpdates, and new timers go behind the range being
 * walked. The end of update() erases the marked entries and then merges the waiting ones by
 * priority. Targets are held as plain pointers and not retained, so a target has to be unscheduled
 * before it is destroyed.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// With an interval of 0.1 and a frame of 1.0, four calls leave 0.6 elapsed, which update() then
// resets to 0.
constexpr int kMaxCallsPerFrame = 4;
// Lets a timer fire when rounding leaves the summed frame times a hair short of the interval,
// instead of one frame late.
constexpr double kTimeEpsilon = 1e-6;

} // namespace

void Scheduler::insertUpdate(const UpdateEntry& entry)
{
    // upper_bound finds the place behind entries of equal priority, which keeps the order
    // scheduled: adding priority 0 to 0, 0, 5 inserts at index 2.
    const auto at = std::upper_bound(updates.begin(), updates.end(), entry.priority,
                                     [](int priority, const UpdateEntry& e) { return priority < e.priority; });
    updates.insert(at, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target)
        return;
    if (paused)
        pausedTargets.insert(target);
    if (updateTargets.count(target))
        return;  // already updated every frame; the first priority stays
    updateTargets.insert(target);
    // The flag comes from the set, not the argument, so passing paused = false does not wake a
    // target that was paused earlier.
    const UpdateEntry entry{target, priority, isTargetPaused(target), false};
    // Inserting into updates during the walk would shift the indices, and an entry could run twice
    // in the frame.
    if (updating)
        pendingUpdates.push_back(entry);
    else
        insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (!updateTargets.erase(target))
        return;
    // A target unscheduled and scheduled again within one frame has a marked entry in updates and
    // a live one in pendingUpdates, so both lists are searched.
    for (auto* list : {&updates, &pendingUpdates})
        for (UpdateEntry& e : *list)
            if (e.target == target)
                e.removed = true;
    anyRemoved = true;
    if (!updating)
        dropRemoved();
}

Scheduler::TimerEntry* Scheduler::findTimer(const Node* target, Node::Selector selector)
{
    // The returned pointer is valid until timers next grows or is compacted. Marked entries are
    // passed over, so a timer removed during a frame can be scheduled anew in that frame.
    for (TimerEntry& t : timers)
        if (!t.removed && t.target == target && t.selector == selector)
            return &t;
    return nullptr;
}

void Scheduler::schedule(Node* target, Node::Selector selector, float interval, bool paused)
{
    if (!target || !selector)
        return;
    if (paused)
        pausedTargets.insert(target);
    // Negative and NaN intervals also fail the comparison and become 0, which means every frame.
    const float safeInterval = interval > 0 ? interval : 0;
    if (TimerEntry* existing = findTimer(target, selector)) {
        // The elapsed time is kept: a timer at 0.6 of 1.0 that is changed to 0.5 fires on its next
        // unpaused update.
        existing->interval = safeInterval;  // scheduling again changes the interval
        return;
    }
    // Timers added while updating sit at the end and the loop stops at the count it started with.
    timers.push_back(TimerEntry{target, selector, safeInterval, 0, isTargetPaused(target), false});
}

void Scheduler::unschedule(Node* target, Node::Selector selector)
{
    TimerEntry* t = findTimer(target, selector);
    if (!t)
        return;
    t->removed = true;
    anyRemoved = true;
    if (!updating)
        dropRemoved();
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    if (!target)
        return;
    unscheduleUpdate(target);
    for (TimerEntry& t : timers)
        if (t.target == target && !t.removed) {
            t.removed = true;
            anyRemoved = true;
        }
    // The pause is forgotten too, so what the target schedules later starts running unless the
    // caller passes paused.
    pausedTargets.erase(target);
    if (!updating)
        dropRemoved();
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&updates, &pendingUpdates})
        for (UpdateEntry& e : *list)
            e.removed = true;
    for (TimerEntry& t : timers)
        t.removed = true;
    anyRemoved = true;
    updateTargets.clear();
    pausedTargets.clear();
    if (!updating)
        dropRemoved();
}

void Scheduler::pauseTarget(Node* target)
{
    if (!target)
        return;
    pausedTargets.insert(target);
    if (updateTargets.count(target))
        for (auto* list : {&updates, &pendingUpdates})
            for (UpdateEntry& e : *list)
                if (e.target == target)
                    e.paused = true;
    for (TimerEntry& t : timers)
        if (t.target == target)
            t.paused = true;
}

void Scheduler::resumeTarget(Node* target)
{
    if (!pausedTargets.erase(target))
        return;
    if (updateTargets.count(target))
        for (auto* list : {&updates, &pendingUpdates})
            for (UpdateEntry& e : *list)
                if (e.target == target)
                    e.paused = false;
    // Paused timers gather no time but keep what they had, so they go on from where they stopped.
    for (TimerEntry& t : timers)
        if (t.target == target)
            t.paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    return pausedTargets.count(target) != 0;
}

bool Scheduler::isScheduledUpdate(const Node* target) const
{
    return updateTargets.count(target) != 0;
}

bool Scheduler::isScheduled(const Node* target, Node::Selector selector) const
{
    return std::any_of(timers.begin(), timers.end(), [&](const TimerEntry& t) {
        return !t.removed && t.target == target && t.selector == selector;
    });
}

void Scheduler::dropRemoved()
{
    if (!anyRemoved)
        return;
    anyRemoved = false;
    // remove_if keeps the survivors in order, so updates stays sorted by priority. Erasing moves
    // entries, which is why callers wait until no walk is in progress.
    updates.erase(std::remove_if(updates.begin(), updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                  updates.end());
    pendingUpdates.erase(std::remove_if(pendingUpdates.begin(), pendingUpdates.end(),
                                        [](const UpdateEntry& e) { return e.removed; }),
                         pendingUpdates.end());
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const TimerEntry& t) { return t.removed; }),
                 timers.end());
}

void Scheduler::update(float frameDt)
{
    const float dt = frameDt * timeScale;
    updating = true;

    // Entries are read afresh by index after every call: a callback may mark any of them removed
    // or paused (additions wait in pendingUpdates and at the end of timers).
    for (std::size_t i = 0; i < updates.size(); ++i) {
        const UpdateEntry e = updates[i];
        if (!e.removed && !e.paused)
            e.target->update(dt);
    }

    const std::size_t timerCount = timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        if (timers[i].removed || timers[i].paused)
            continue;
        Node* const target = timers[i].target;
        const Node::Selector selector = timers[i].selector;
        const float interval = timers[i].interval;
        if (interval <= 0) {
            (target->*selector)(dt);
            continue;
        }
        timers[i].elapsed += dt;
        // An interval of 0.5 and a frame of 1.2 give two calls, leaving 0.7 and then 0.2, which
        // carries over to the next frame.
        for (int calls = 0; calls < kMaxCallsPerFrame; ++calls) {
            // Looked up again for each round, because a callback that schedules a timer can
            // reallocate the vector.
            TimerEntry& t = timers[i];
            if (t.removed || t.paused || t.elapsed < t.interval - kTimeEpsilon)
                break;
            // The clamp matters when the timer fired within the tolerance, where the subtraction
            // would go slightly below zero.
            t.elapsed = std::max(0.0, t.elapsed - t.interval);
            (target->*selector)(interval);
        }
        // After a very long frame the backlog is dropped rather than replayed over the next frames.
        TimerEntry& t = timers[i];
        if (!t.removed && t.interval > 0 && t.elapsed >= t.interval)
            t.elapsed = 0;
    }

    updating = false;
    // Must come before the merge below, which builds its entries with removed = false and would
    // revive an update that was unscheduled while it waited.
    dropRemoved();
    for (const UpdateEntry& e : pendingUpdates)
        insertUpdate(UpdateEntry{e.target, e.priority, isTargetPaused(e.target), false});
    pendingUpdates.clear();
}

} // namespace engine
