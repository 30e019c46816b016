#pragma once

#include "platform/dispatch/Forward.h"

namespace dispatch {

// The main dispatch queue (dispatch_get_main_queue): blocks run in order on the main run loop.
// Both calls are safe from any thread; from another thread the block reaches the loop through its
// inbox at the next turn.
class MainQueue {
  public:
    // dispatch_async: at the next turn, never inline.
    static void async(Block block);
    // dispatch_after: `delay` from now on the virtual clock; 0 or less means the next turn.
    static void after(Nanoseconds delay, Block block);
};

// dispatch_after(dispatch_time(DISPATCH_TIME_NOW, delay), dispatch_get_main_queue(), block).
inline void dispatchAfter(Nanoseconds delay, Block block) {
    MainQueue::after(delay, std::move(block));
}

} // namespace dispatch
