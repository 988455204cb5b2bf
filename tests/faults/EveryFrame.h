#pragma once

#include <functional>
#include <memory>

// Runs a function on the game thread at the start of every frame (before the frame's input and
// updates; the director's last frame is then the one drawn just before), from the next frame on until
// it goes away or the director is purged. It queues itself again each time, so it rides on the
// director's task queue and needs no hook in the game.
namespace faults {

class EveryFrame {
public:
    explicit EveryFrame(std::function<void()> work);
    ~EveryFrame();
    EveryFrame(const EveryFrame&) = delete;
    EveryFrame& operator=(const EveryFrame&) = delete;

private:
    struct Shared;
    static void queue(const std::shared_ptr<Shared>& shared);
    std::shared_ptr<Shared> shared;   // also held by the queued task
};

} // namespace faults
