#pragma once

#include <functional>
#include <string>
#include <vector>

namespace shell {

// A question the host asks the player: a title, a message and one or two buttons.
struct HostDialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;          // one or two
    std::function<void(int result)> answer;    // 1 for the first button, 2 for the second or a cancel
    float messageSize = 0;                     // the message's text size; 0 for the usual one
    // The button Enter presses until the keys move the highlight (1 or 2). A question whose first
    // answer ends or loses something (quit the game, leave the room) starts on the one that keeps
    // the player in the game.
    int highlighted = 1;
};

// How the stand-in host shows things above the game: dialogs (one at a time, later ones wait their
// turn), short notices that go away on their own, and notices that wait to be seen.
class HostPresenter {
public:
    static constexpr int kFirstButton = 1;
    static constexpr int kSecondButton = 2;
    static constexpr int kCancelled = 2;       // the back key answers as the second button would

    virtual ~HostPresenter() = default;

    virtual void showDialog(HostDialog dialog) = 0;
    virtual bool isDialogOpen() const = 0;
    // Enter: the highlighted button of the open dialog (the dialog's `highlighted` until the keys
    // move it). False when none is open.
    virtual bool pickDefault() = 0;
    // The back key: closes the open dialog answering kCancelled. False when none is open.
    virtual bool cancel() = 0;
    virtual void showNotice(const std::string& text) = 0;
    // A notice the player must not miss (a result that could not be saved): it stays until the
    // player touches the screen or the screen changes.
    virtual void showLastingNotice(const std::string& text) { showNotice(text); }
};

} // namespace shell
