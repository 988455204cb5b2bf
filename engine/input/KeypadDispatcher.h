#pragma once

#include <vector>

namespace engine {

// Receives the Android back and menu keys (Escape and F1 on the desktop).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Every registered delegate gets each key, in the order registered; safe against changes while
// dispatching (a delegate removed meanwhile gets nothing more). Answers whether anyone received it.
// A delegate that is also a Ref is retained while registered. While paused (the game is in the
// background) keys are dropped.
class KeypadDispatcher {
public:
    ~KeypadDispatcher();
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    bool dispatchBack();
    bool dispatchMenu();
    void setPaused(bool paused_) { paused = paused_; }
    bool isPaused() const { return paused; }

private:
    enum class Key { Back, Menu };
    bool dispatch(Key key);
    std::vector<KeypadDelegate*> delegates;
    std::vector<KeypadDelegate*> removedWhileDispatching;
    bool dispatching = false;
    bool paused = false;
};

} // namespace engine
