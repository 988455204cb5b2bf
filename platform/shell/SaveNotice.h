#pragma once

#include <string>

#include "game/result/MySaveFault.h"

namespace shell {

// What the player reads when results could not be saved: why, in their language, and that the
// game goes on and saves them with the next result that can be written. Empty for MySaveFault::none.
std::string saveNoticeText(MySaveFault fault, bool japanese);

} // namespace shell
