/*
 * Passes back and menu key presses to registered delegates in the order they were added. Delegates
 * may add or remove themselves and others from inside a callback: dispatch() walks a copy of the
 * list, and references dropped meanwhile are released when the outermost dispatch ends.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

namespace {

void retainIfRef(KeypadDelegate* delegate)
{
    // A delegate that is not a Ref is not kept alive by registration, so it must be removed before
    // it is destroyed.
    if (Ref* ref = dynamic_cast<Ref*>(delegate))
        ref->retain();
}

void releaseIfRef(KeypadDelegate* delegate)
{
    if (Ref* ref = dynamic_cast<Ref*>(delegate))
        ref->release();
}

} // namespace

KeypadDispatcher::~KeypadDispatcher()
{
    removeAllDelegates();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate || isRegistered(delegate))
        return;
    retainIfRef(delegate);
    delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    const auto it = std::find(delegates.begin(), delegates.end(), delegate);
    if (it == delegates.end())
        return;
    delegates.erase(it);
    // A delegate removing itself from inside its own callback must live until the callback returns.
    if (dispatching)
        removedWhileDispatching.push_back(delegate);
    else
        releaseIfRef(delegate);
}

void KeypadDispatcher::removeAllDelegates()
{
    while (!delegates.empty())
        removeDelegate(delegates.back());
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    return std::find(delegates.begin(), delegates.end(), delegate) != delegates.end();
}

bool KeypadDispatcher::dispatchBack()
{
    return dispatch(Key::Back);
}

bool KeypadDispatcher::dispatchMenu()
{
    return dispatch(Key::Menu);
}

bool KeypadDispatcher::dispatch(Key key)
{
    if (paused)
        return false;
    // A callback may dispatch another key; restoring the earlier value leaves the releases to the
    // outermost call.
    const bool outer = dispatching;
    dispatching = true;
    bool received = false;
    const std::vector<KeypadDelegate*> snapshot = delegates;
    for (KeypadDelegate* delegate : snapshot) {
        // Skips delegates that an earlier callback removed; ones added meanwhile are not in the
        // copy and wait for the next key.
        if (!isRegistered(delegate))
            continue;
        received = true;
        if (key == Key::Back)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
    }
    dispatching = outer;
    if (!outer) {
        std::vector<KeypadDelegate*> removed;
        // Swapped into a local list first, so a release that leads back into the dispatcher cannot
        // change the list being walked.
        removed.swap(removedWhileDispatching);
        for (KeypadDelegate* delegate : removed)
            releaseIfRef(delegate);
    }
    return received;
}

} // namespace engine
