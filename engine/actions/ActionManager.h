#pragma once

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/director/EngineServices.h"

namespace engine {

class Action;
class Node;

// Steps every running action once a frame. Keeps each target with a running action retained; finished
// actions are removed after their last step. Safe against actions added or removed while stepping.
class ActionManager : public ActionService {
public:
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target) override;
    void removeActionByTag(int tag, Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    unsigned getNumberOfRunningActionsInTarget(const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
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
