#pragma once

#include <functional>

// Puts the game's singletons back as in a fresh process: the scenes leave with the director, the
// scene manager lets go of the current scene and its table, what was only autoreleased goes, then
// `releaseApplication` drops the application (and what hangs on it); last the engine's textures and
// user defaults and the results' manager.
void shutDownGame(const std::function<void()>& releaseApplication);
