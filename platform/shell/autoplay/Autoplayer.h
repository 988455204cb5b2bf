#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/stage/IGameEventListener.h"
#include "platform/shell/autoplay/RoomMemory.h"

class MyAbstractStageLayer;
class SceneMain;
class SceneSelect;
class SceneTitle;

namespace autoplay {

struct AutoplayOptions {
    int attempts = 0;          // attempts to play before done(); 0: play on for ever
    double mistakes = 0;       // the chance, from 0 to 1, that a touch in play is a mistake
    std::uint32_t seed = 0;    // of the player's own generator
};

enum class TouchPhase { Began, Ended };
// Delivers a touch (id 0, in design points of the screen) as input of the frame about to run,
// through the same path as a person's touch.
using TouchSink = std::function<void(TouchPhase phase, const engine::Point& point)>;

// How one attempt ended, as the result screen showed it.
struct AttemptResult {
    int room = 0;
    int clearState = 0;       // 0 to 3, the stars
    int score = 0;            // of the room, without bonuses
    int total = 0;            // with the bonuses
    int life = 0;             // lives left
    bool caught = false;      // ended by the last life lost (else by the clock or all jewels)
    unsigned long frame = 0;  // the player's frame count when the result screen offered its buttons
};

// What the player's touches in play were.
struct TouchCounts {
    int jewels = 0;        // touches on a jewel it remembered
    int misses = 0;        // touches on a cell it knew to be empty or already taken (mistakes)
    int traps = 0;         // touches on a point a trap covered (mistakes)
    int hesitations = 0;   // long pauses before a touch (mistakes that can run the clock out)
    int guesses = 0;       // touches on cells it had not seen a jewel in, looking for one it missed
};

// Plays the game by itself, as a person would: from the title to the room select and the highest
// open room; the jewels remembered while the room is lit; the breaker; then the jewels colour by
// colour (the longest combos first), each touched at a moment no trap covers it. On the result
// screen: Next once the room has been cleared, else Retry; from the last room, once cleared, back
// through the room select or the title in turn. Once every room is open and the last one cleared,
// the room select leads round again, each time to the room after the one played last.
//
// With `mistakes` P, each touch in play is a mistake with chance P: a touch on a cell it knows to
// be empty (a miss) or on a point a trap covers, or, three mistakes in ten, a long hesitation
// before the touch, so that every ending happens (perfect, complete, caught, time over).
//
// The host loop calls beforeFrame() once before every frame; it looks at the game and hands that
// frame's input, if any, to the touch sink. Every choice comes from the player's own generator
// (std::mt19937 seeded with `seed`), never from the game's: the game's rules depend on the order of
// its draws. With the same seed and the same game seed a run is repeated exactly.
class Autoplayer : public IGameEventListener {
public:
    // Without a new result for this long (ten minutes of play) the player is stuck: isStalled().
    static constexpr unsigned long kStallFrames = 36000;

    // Listens to the game's events (the result sheet) for as long as it lives.
    Autoplayer(const AutoplayOptions& options, TouchSink sink);
    ~Autoplayer() override;
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    void beforeFrame();

    // The attempts asked for are played (never with attempts 0).
    bool done() const;
    bool isStalled() const { return stalled; }
    // What the player was waiting for when it stalled.
    const std::string& problem() const { return stallReason; }

    const std::vector<AttemptResult>& results() const { return finished; }
    const TouchCounts& touches() const { return counts; }
    unsigned long framesPlayed() const { return frames; }

    // --- IGameEventListener ---
    void onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best) override;

private:
    enum class Plan { None, Take, Miss, Trap };

    void playTitle(SceneTitle& title);
    void playSelect(SceneSelect& select);
    int chooseRoom(const SceneSelect& select) const;
    void playMain(SceneMain& scene);
    void playResult(SceneMain& scene);
    void prepareRoom(MyAbstractStageLayer& room);
    void playRoom(MyAbstractStageLayer& room);
    Plan decide();
    bool takeJewel(MyAbstractStageLayer& room);
    bool touchEmptyCell(MyAbstractStageLayer& room);
    bool touchTrap(MyAbstractStageLayer& room);
    bool guess(MyAbstractStageLayer& room);
    void touchCell(const engine::Point& point, int column, int row);

    void tap(const engine::Point& point);
    void think(int fewestFrames, int mostFrames);
    int between(int low, int high);   // both included
    double fraction();                // [0, 1)
    void checkStall();

    AutoplayOptions options;
    TouchSink sink;
    std::mt19937 random;

    unsigned long frames = 0;
    unsigned long lastProgress = 0;
    int waitFrames = 0;
    bool touchDown = false;
    engine::Point downPoint;

    RoomMemory memory;
    bool studied = false;
    Plan plan = Plan::None;
    int planFrames = 0;       // frames the current plan has waited for its moment
    int colour = 0;           // the colour of the combo being taken
    int colourFrames = 0;     // frames waited for a jewel of that colour to be safe

    bool resultSeen = false;
    int shownTotal = 0;       // the total of the result sheet the game showed last
    int lastRoomVisits = 0;   // results of the last room, to alternate Title and Select
    std::vector<AttemptResult> finished;
    TouchCounts counts;
    bool stalled = false;
    std::string stallReason;
};

} // namespace autoplay
