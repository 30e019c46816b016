#pragma once

#include "platform/dispatch/Forward.h"
#include "platform/runtime/Forward.h"

#include <optional>
#include <vector>

namespace dispatch {

// Delayed performs on the main run loop (performSelector:withObject:afterDelay: and
// cancelPreviousPerformRequestsWithTarget:selector:object:, both with a nil object), keyed by target
// and selector. Targets are held weakly: a request whose target is gone is skipped when it comes due.
// The selector is sent through the runtime with no argument. Main thread only.
class PerformRequests {
  public:
    static PerformRequests& main();

    // A delay of 0 or less, or one that is not a finite number, runs at the next turn. A nil
    // target arms nothing.
    void perform(const runtime::id& target, const runtime::Selector& selector, double seconds);
    // Drops every pending request of that target and selector; none pending is not an error.
    void cancel(const runtime::id& target, const runtime::Selector& selector);
    // The earliest deadline of a pending request of that target and selector.
    std::optional<Nanoseconds> deadlineOf(const runtime::id& target, const runtime::Selector& selector);

  private:
    PerformRequests() = default;

    struct Request {
        runtime::weak_id target;
        runtime::Selector selector;
        TaskId task;
    };
    static bool matches(const Request& request, const runtime::id& target, const runtime::Selector& selector);
    // Forgets requests that ran or were dropped by a reset of the loop.
    void prune();

    std::vector<Request> m_requests;
};

inline void performAfterDelay(const runtime::id& target, const runtime::Selector& selector, double seconds) {
    PerformRequests::main().perform(target, selector, seconds);
}

inline void cancelPreviousPerformRequests(const runtime::id& target, const runtime::Selector& selector) {
    PerformRequests::main().cancel(target, selector);
}

} // namespace dispatch
