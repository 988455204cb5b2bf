#pragma once

// The words the picture tests' scripts share: room 00's way from its speech into play, and the
// design points of the buttons whose place follows the shape of the frame.

#include <string>

namespace picturetest {

// `text` with ROOM00_SPEECH (room 00's five pages of speech read) and ROOM00_START (the speech, then
// the breaker, then play) spelt out, and OPTION_X and POST_X replaced by the x of the option icon and
// of Post on a surface of `width` x `height` pixels.
std::string expandScript(const std::string& text, int width, int height);

} // namespace picturetest
