/*
 * Hands both calls to the main run loop's schedule, async being a delay of 0.
 */
#include "platform/dispatch/MainQueue.h"

#include "platform/dispatch/RunLoop.h"

namespace dispatch {

void MainQueue::async(Block block) {
    RunLoop::main().schedule(0, std::move(block));
}

void MainQueue::after(Nanoseconds delay, Block block) {
    RunLoop::main().schedule(delay, std::move(block));
}

} // namespace dispatch
