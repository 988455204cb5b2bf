#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Action;
class Node;

// The scheduler as a node uses it; Scheduler implements it and says what each call does.
class SchedulerService {
public:
    using Selector = void (Node::*)(float dt);  // the same type as Node::Selector

    virtual void scheduleUpdate(Node* target, int priority, bool paused) = 0;
    virtual void unscheduleUpdate(Node* target) = 0;
    virtual void schedule(Node* target, Selector selector, float interval, bool paused) = 0;
    virtual void unschedule(Node* target, Selector selector) = 0;
    virtual void unscheduleAllForTarget(Node* target) = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;
    virtual bool isTargetPaused(const Node* target) const = 0;

protected:
    virtual ~SchedulerService() = default;
};

// The action manager as a node uses it; ActionManager implements it.
class ActionService {
public:
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual Action* getActionByTag(int tag, const Node* target) const = 0;
    virtual unsigned getNumberOfRunningActionsInTarget(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

protected:
    virtual ~ActionService() = default;
};

// How a node reaches the running engine without knowing the director, which provides all of it
// (DirectorServices.cpp). As with Director::getInstance(), asking makes the director when there is
// none yet.
struct EngineServices {
    static SchedulerService& scheduler();
    static ActionService& actionManager();
    static Size winSize();
    // Whether the director exists (never makes one; for destructors).
    static bool exist();
};

} // namespace engine
