#pragma once

#include <functional>

namespace engine {

// Puts the engine's singletons back as in a fresh process, in the one order that frees everything:
// the director first (the scenes leave while it still exists and release their nodes), then
// `onceScenesLeft` (what else holds nodes lets go of them), then whatever was only autoreleased, and
// last the textures nobody holds any more and the user defaults.
void shutDownEngine(const std::function<void()>& onceScenesLeft = {});

} // namespace engine
