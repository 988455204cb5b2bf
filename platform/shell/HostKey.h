#pragma once

namespace shell {

// What a key means to the stand-in host: the Android keys (back, menu), keyboard play (the focus
// ring's moves and press), the help and full screen.
enum class HostKey { Back, Menu, Press, Up, Down, Left, Right, Next, Previous, Help, FullScreen };

// The key's name in the trace.
inline const char* hostKeyName(HostKey key)
{
    switch (key) {
    case HostKey::Back: return "back";
    case HostKey::Menu: return "menu";
    case HostKey::Press: return "press";
    case HostKey::Up: return "up";
    case HostKey::Down: return "down";
    case HostKey::Left: return "left";
    case HostKey::Right: return "right";
    case HostKey::Next: return "next";
    case HostKey::Previous: return "previous";
    case HostKey::Help: return "help";
    case HostKey::FullScreen: return "fullScreen";
    }
    return "?";
}

} // namespace shell
