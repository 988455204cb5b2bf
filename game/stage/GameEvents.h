#pragma once

#include <vector>

#include "game/stage/IGameEventListener.h"

// The game's one teller of what happens in play: the jewel layer, the room and the play scene tell
// it, and it passes each event on to every listener, in the order they were added. A listener
// removes itself before it goes; one added while an event is told hears the next one, one removed
// meanwhile hears no more.
class GameEvents : public IGameEventListener {
public:
    static GameEvents& shared();

    void addListener(IGameEventListener* listener);
    void removeListener(IGameEventListener* listener);

    void onJewelTaken(int column, int row, int jewelTag) override;
    void onMiss(const engine::Point& location) override;
    void onTrap(int trapTag, int lifeLeft) override;
    void onStageModeChanged(int mode) override;
    void onResultShown(int stageNo, int clearState, const ResultSheet& sheet, int best) override;

private:
    bool isListening(const IGameEventListener* listener) const;

    template <class Call>
    void tell(const Call& call) const
    {
        const std::vector<IGameEventListener*> now = listeners;
        for (IGameEventListener* listener : now)
            if (isListening(listener))
                call(*listener);
    }

    std::vector<IGameEventListener*> listeners;
};
