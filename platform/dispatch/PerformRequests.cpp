/*
 * Keeps a list from target and selector to run loop task ids, because the loop itself knows its
 * blocks by id only. perform schedules a block and records its id; cancel and deadlineOf search
 * the records. The loop decides what is still pending, and prune drops the records it no longer
 * knows.
 */
#include "platform/dispatch/PerformRequests.h"

#include "platform/dispatch/RunLoop.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace dispatch {

PerformRequests& PerformRequests::main() {
    static PerformRequests requests;
    return requests;
}

bool PerformRequests::matches(const Request& request, const runtime::id& target,
                              const runtime::Selector& selector) {
    // By owner, not by address: a new object at a dead target's address is another target.
    bool sameTarget = !request.target.owner_before(target) && !target.owner_before(request.target);
    return sameTarget && request.selector == selector;
}

void PerformRequests::prune() {
    RunLoop& loop = RunLoop::main();
    // The loop forgets a task before it runs its block, so a request being performed already
    // counts as gone here.
    std::erase_if(m_requests, [&loop](const Request& request) { return !loop.deadlineOf(request.task); });
}

void PerformRequests::perform(const runtime::id& target, const runtime::Selector& selector, double seconds) {
    if (!target)
        return;
    prune();
    // Infinity becomes 0 here; fromSeconds alone would saturate it to the far end of the range.
    Nanoseconds delay = std::isfinite(seconds) && seconds > 0 ? Clock::fromSeconds(seconds) : 0;
    runtime::weak_id weakTarget = target;
    // The block captures the weak reference, so a waiting request does not keep its target alive;
    // the lock holds the target for the length of the send.
    TaskId task = RunLoop::main().schedule(delay, [weakTarget, selector] {
        if (auto strongTarget = weakTarget.lock())
            runtime::send(strongTarget, selector);
    });
    m_requests.push_back({weakTarget, selector, task});
}

void PerformRequests::cancel(const runtime::id& target, const runtime::Selector& selector) {
    if (!target)
        return;
    RunLoop& loop = RunLoop::main();
    std::erase_if(m_requests, [&](const Request& request) {
        if (!matches(request, target, selector))
            return false;
        loop.cancel(request.task);
        return true;
    });
    prune();
}

std::optional<Nanoseconds> PerformRequests::deadlineOf(const runtime::id& target,
                                                       const runtime::Selector& selector) {
    prune();
    std::optional<Nanoseconds> earliest;
    for (const auto& request : m_requests) {
        if (!matches(request, target, selector))
            continue;
        auto deadline = RunLoop::main().deadlineOf(request.task);
        // Repeated performs each have their own record: with two due at 3 s and 1 s, the answer is
        // 1 s.
        if (deadline && (!earliest || *deadline < *earliest))
            earliest = deadline;
    }
    return earliest;
}

} // namespace dispatch
