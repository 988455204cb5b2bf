#pragma once

// The screens a player meets, visited in the real game on the null backend in the order a first
// game goes: the title, its options, the room select, room 00's speech, the room lit, the room in
// play and the result. At each the tour stops and hands the screen to the test.

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "support/GameHarness.h"

namespace desktoptest {

struct TourStop {
    std::string screen;              // "title", "options", "select", "speech", "lit", "play", "result"
    engine::Rect mainButton;         // what the screen's first key press should land on, in design points
};

// Plays from launch to the result of room 00 and calls `visit` at each screen once it has settled.
// Answers false (with a failure) when a screen never comes.
bool tourTheScreens(testsupport::GameHarness& game, const std::function<void(const TourStop&)>& visit);

} // namespace desktoptest
