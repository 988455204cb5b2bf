#pragma once

// Runs the real game on the null backend with the autoplay player at the controls, in-process.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "platform/shell/autoplay/Autoplayer.h"
#include "support/GameHarness.h"

namespace autoplaytest {

class AutoplayRun {
public:
    // `gameSeed` seeds the game's own generator once it is launched, as --seed does.
    AutoplayRun(const autoplay::AutoplayOptions& options, std::uint32_t gameSeed)
        : player(options, [this](autoplay::TouchPhase phase, const engine::Point& point) {
              ++touchesSent;
              game.queueTouch(phase == autoplay::TouchPhase::Began ? engine::NullBackend::InputKind::Began
                                                                    : engine::NullBackend::InputKind::Ended,
                              point);
          })
    {
        game.launch();
        engine::init_genrand(gameSeed);
    }

    // Frames until the player is done or stalls; false when it is not done within `maxFrames`.
    bool play(unsigned long maxFrames)
    {
        for (unsigned long frame = 0; frame < maxFrames && !player.done() && !player.isStalled(); ++frame) {
            player.beforeFrame();
            game.step();
        }
        return player.done();
    }

    testsupport::GameHarness game;
    autoplay::Autoplayer player;
    int touchesSent = 0;   // downs and ups
};

} // namespace autoplaytest
