#pragma once

namespace shell {

// What a key means to the stand-in host: the Android keys (back, menu), keyboard play (the focus
// ring's moves and press), the help and full screen.
enum class HostKey { Back, Menu, Press, Up, Down, Left, Right, Next, Previous, Help, FullScreen };

} // namespace shell
