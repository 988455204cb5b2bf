#pragma once

#include "support/GameHarness.h"

class SceneMain;

// Plays the running game through its screens with real taps, as a player would: the title's Start,
// a room select tile, the room itself (through RoomPlayer: speech, breaker, jewels or traps) and the
// result screen's buttons. Every step answers whether it got where it was going within its frames.
namespace faults {

enum class Ending {
    complete,   // every jewel taken without losing a life
    caught,     // three traps touched on purpose
    oneJewelThenCaught,   // one jewel taken, then three traps: a score without a clear
};

class GamePlayer {
public:
    explicit GamePlayer(testsupport::GameHarness& game);

    // Title -> room select, settled.
    bool toSelect();
    // Room select -> the play scene with room `room`, its attempt running (the start and attempt
    // requests answered by the host as it is set up to).
    bool enterRoom(int room);
    // Plays the running attempt to its end and waits for the result screen's buttons; for a complete
    // ending, touching `trapsFirst` traps on purpose before the jewels (a clear with lives lost).
    bool play(Ending ending, int trapsFirst = 0);
    // Result screen -> the next attempt running (Retry, or Next into the following room).
    bool retry();
    bool next();
    // Result screen -> title or room select, settled.
    bool toTitle();
    bool backToSelect();

    // From the title: Start, the room's tile, the attempt played to the result buttons.
    bool playFromTitle(int room, Ending ending);

    SceneMain* playScene() const;
    // The highest room the room select opens with the results stored now.
    static int highestOpenRoom();

private:
    bool waitForPlayMode(int mode, int maxFrames);
    bool waitForAttempt();

    testsupport::GameHarness& game;
};

} // namespace faults
