#pragma once

#include <vector>

#include "game/stage/StageFrame.h"

class MyAbstractStageLayer;

// The rooms by number: what the play scene builds for stage number 0 and up. Every bound on the
// rooms (the room select's tiles, the rooms a play scene or the command line may start, Next after
// the last one, the rooms the result store keeps) comes from here.
class MyStageCatalogue {
public:
    using Create = MyAbstractStageLayer* (*)(const StageFrame& frame);

    // The rooms the game is built with, MyStage00 to MyStage15. Bounds at run time take
    // getStageCount() instead, which a Replacement changes.
    static constexpr int kStageCount = 16;

    // The rooms there are to play, and the number of the last one.
    static int getStageCount();
    static int getLastStageNo() { return getStageCount() - 1; }

    // The room of `stageNo` through its class's create (MyStage00::create for 0, ...), autoreleased;
    // null for a number outside the catalogue or when the room cannot be built.
    static MyAbstractStageLayer* create(int stageNo, const StageFrame& frame);

    // Other rooms in place of the game's for as long as it lives (a longer catalogue, in a test).
    class Replacement {
    public:
        explicit Replacement(std::vector<Create> rooms);
        ~Replacement();
        Replacement(const Replacement&) = delete;
        Replacement& operator=(const Replacement&) = delete;

    private:
        std::vector<Create> replaced;
    };
};
