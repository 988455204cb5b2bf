#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// One target's actions. While the manager steps actions, new ones wait in `added` (they start
// stepping next frame) and removed ones leave a null slot, so indices stay valid.
struct ActionManager::Entry {
    Node* target = nullptr;  // retained
    std::list<Entry*>::iterator position;
    std::vector<Action*> actions;  // retained
    std::vector<Action*> added;    // retained
    bool paused = false;

    bool empty() const
    {
        return std::none_of(actions.begin(), actions.end(), [](Action* a) { return a != nullptr; }) &&
               added.empty();
    }
};

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const
{
    const auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    if (action->getTarget()) {
        // Stepping one action object for two nodes (or twice for one) would mix their states.
        logOnce("action-twice", "runAction: the action is already running; create one per node");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        entry->position = entries.insert(entries.end(), entry);
        byTarget[target] = entry;
    }
    action->retain();
    (updating ? entry->added : entry->actions).push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    for (auto* list : {&entry->actions, &entry->added}) {
        const auto it = std::find(list->begin(), list->end(), action);
        if (it == list->end())
            continue;
        if (updating && list == &entry->actions)
            *it = nullptr;
        else
            list->erase(it);
        action->stop();
        action->release();
        break;
    }
    if (!updating)
        deleteIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    std::vector<Action*> removed;
    for (Action*& slot : entry->actions) {
        if (slot)
            removed.push_back(slot);
        slot = nullptr;
    }
    removed.insert(removed.end(), entry->added.begin(), entry->added.end());
    entry->added.clear();
    for (Action* action : removed) {
        action->stop();
        action->release();
    }
    if (!updating)
        deleteIfEmpty(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* action = getActionByTag(tag, target))
        removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry || tag == Action::kInvalidTag)
        return nullptr;
    for (const auto* list : {&entry->actions, &entry->added})
        for (Action* action : *list)
            if (action && action->getTag() == tag)
                return action;
    return nullptr;
}

unsigned ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry)
        return 0;
    const auto live = std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; });
    return static_cast<unsigned>(live + entry->added.size());
}

void ActionManager::pauseTarget(Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

void ActionManager::removeAllActions()
{
    const std::vector<Entry*> all(entries.begin(), entries.end());
    for (Entry* entry : all)
        removeAllActionsFromTarget(entry->target);
}

void ActionManager::update(float dt)
{
    updating = true;
    // Targets that get their first action during this update start next frame.
    const std::size_t count = entries.size();
    auto it = entries.begin();
    for (std::size_t i = 0; i < count; ++i, ++it) {
        Entry* entry = *it;
        for (std::size_t k = 0; k < entry->actions.size() && !entry->paused; ++k) {
            Action* action = entry->actions[k];
            if (!action)
                continue;
            action->retain();  // a step may remove the action (a callback stopping all actions)
            action->step(dt);
            if (entry->actions[k] == action && action->isDone()) {
                entry->actions[k] = nullptr;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    updating = false;

    // By target, not by entry: releasing one target may already have taken another entry away.
    std::vector<const Node*> finished;
    for (Entry* entry : entries) {
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr),
                             entry->actions.end());
        entry->actions.insert(entry->actions.end(), entry->added.begin(), entry->added.end());
        entry->added.clear();
        if (entry->actions.empty())
            finished.push_back(entry->target);
    }
    for (const Node* target : finished)
        if (Entry* entry = find(target))
            deleteIfEmpty(entry);
}

// Forgets a target without actions and releases it. The release may destroy the node, whose
// destructor asks this manager again, so the entry is taken out first.
void ActionManager::deleteIfEmpty(Entry* entry)
{
    if (!entry->empty())
        return;
    byTarget.erase(entry->target);
    entries.erase(entry->position);
    Node* target = entry->target;
    delete entry;
    target->release();
}

} // namespace engine
