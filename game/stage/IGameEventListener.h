#pragma once

#include "engine/core/Geometry.h"

struct ResultSheet;

// What happens in play, told by the game as it happens (GameEvents passes it on): a jewel taken, a
// miss, a trap, the room's stage mode, the result sheet. The trace, the autoplay player and the soak
// hear the game this way instead of guessing it from the screen. Every call has an empty default,
// so a listener names only what it listens to.
class IGameEventListener {
public:
    virtual ~IGameEventListener();

    // The jewel of the cell at (column, row) was taken; `jewelTag` tells its colour.
    virtual void onJewelTaken(int column, int row, int jewelTag);
    // A touch in play found no jewel and no trap; `location` in design points of the screen.
    virtual void onMiss(const engine::Point& location);
    // A trap caught the thief, who has `lifeLeft` lives left (none: the attempt is over).
    virtual void onTrap(int trapTag, int lifeLeft);
    // The room being played is in a new stage mode (MyAbstractStageLayer::MODE_...); an attempt
    // always begins with MODE_READY.
    virtual void onStageModeChanged(int mode);
    // The result screen shows the sheet of an attempt at room `stageNo` that ended in `clearState`;
    // `best` is the best total the store held before it.
    virtual void onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best);
};
