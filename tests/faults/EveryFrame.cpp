/*
 * Keeps a function running frame after frame through a task that queues itself again, with a
 * shared record that may outlive the owner.
 */
#include "faults/EveryFrame.h"

#include "engine/director/Director.h"

namespace faults {

struct EveryFrame::Shared {
    std::function<void()> work;
    bool stopped = false;
};

EveryFrame::EveryFrame(std::function<void()> work) : shared(std::make_shared<Shared>())
{
    shared->work = std::move(work);
    queue(shared);
}

EveryFrame::~EveryFrame()
{
    // The task already queued is not taken back; it finds this flag and ends the chain.
    shared->stopped = true;
}

void EveryFrame::queue(const std::shared_ptr<Shared>& shared)
{
    engine::Director::getInstance()->runOnGameThread([shared] {
        if (shared->stopped)
            return;
        shared->work();
        queue(shared);
    });
}

} // namespace faults
