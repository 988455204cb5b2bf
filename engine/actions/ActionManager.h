#pragma once

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame. Keeps each target with a running action retained; finished
// actions are removed after their last step. Safe against actions added or removed while stepping.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    void update(float dt);

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void deleteIfEmpty(Entry* entry);
    std::list<Entry*> entries;  // in the order targets got their first action
    std::unordered_map<const Node*, Entry*> byTarget;
    bool updating = false;
};

} // namespace engine
