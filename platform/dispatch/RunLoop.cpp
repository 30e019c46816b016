/*
 * Runs blocks in deadline order on the virtual clock. schedule puts a block straight into m_queue
 * on the main thread and into the inbox from any other; runDue drains the inbox before it picks
 * each block, and runUntil calls runDue at each deadline it steps to. m_keys leads from a task id
 * to its key in m_queue, so the two maps must change together. They are used without a lock, on
 * the main thread, while m_inboxMutex guards the inbox.
 */
#include "platform/dispatch/RunLoop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace dispatch {

namespace {

// Made when the platform library loads, so that the loading thread, not the first thread that
// happens to post, becomes the main thread.
[[maybe_unused]] const RunLoop& loadedLoop = RunLoop::main();

} // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : m_mainThread(std::this_thread::get_id()) {}

void RunLoop::requireMainThread(const char* operation) const {
    if (!isMainThread())
        throw std::logic_error(std::string("RunLoop: ") + operation + " called off the main thread");
}

Nanoseconds RunLoop::deadlineFor(Nanoseconds delay) const {
    return Clock::saturatingAdd(now(), std::max<Nanoseconds>(delay, 0));
}

TaskId RunLoop::schedule(Nanoseconds delay, Block block) {
    TaskId id = m_nextTaskId.fetch_add(1, std::memory_order_relaxed);
    // The deadline is fixed when the block is posted, not when the inbox is drained: posted at 5
    // with delay 10, it is due at 15 even if drained at 12.
    Nanoseconds deadline = deadlineFor(delay);
    if (isMainThread()) {
        enqueue(id, deadline, std::move(block));
        return id;
    }
    {
        std::lock_guard lock(m_inboxMutex);
        m_inbox.push_back({id, deadline, std::move(block)});
    }
    m_inboxChanged.notify_all();
    return id;
}

void RunLoop::enqueue(TaskId id, Nanoseconds deadline, Block block) {
    // The sequence number keeps keys unique, so no block is lost to an equal deadline. A block
    // from another thread gets its number at the drain, behind equal deadlines queued before that.
    Key key{deadline, m_nextSequence++};
    m_queue.emplace(key, std::pair{id, std::move(block)});
    m_keys.emplace(id, key);
}

void RunLoop::drainInbox() {
    std::vector<Posted> posted;
    {
        std::lock_guard lock(m_inboxMutex);
        // The swap keeps the lock short: posting threads do not wait while the entries are sorted
        // into the queue.
        posted.swap(m_inbox);
    }
    for (auto& entry : posted)
        enqueue(entry.id, entry.deadline, std::move(entry.block));
}

bool RunLoop::cancel(TaskId task) {
    requireMainThread("cancel");
    if (auto it = m_keys.find(task); it != m_keys.end()) {
        m_queue.erase(it->second);
        m_keys.erase(it);
        return true;
    }
    // A block posted from another thread and not yet drained has no key, so it is looked for in
    // the inbox.
    std::lock_guard lock(m_inboxMutex);
    auto it = std::find_if(m_inbox.begin(), m_inbox.end(),
                           [task](const Posted& entry) { return entry.id == task; });
    if (it == m_inbox.end())
        return false;
    m_inbox.erase(it);
    return true;
}

std::optional<Nanoseconds> RunLoop::deadlineOf(TaskId task) const {
    if (auto it = m_keys.find(task); it != m_keys.end())
        return it->second.first;
    std::lock_guard lock(m_inboxMutex);
    for (const auto& entry : m_inbox) {
        if (entry.id == task)
            return entry.deadline;
    }
    return std::nullopt;
}

void RunLoop::runDue() {
    requireMainThread("runDue");
    for (;;) {
        drainInbox();
        auto first = m_queue.begin();
        if (first == m_queue.end() || first->first.first > now())
            return;
        // The block is moved out and both entries go before it runs, so it may schedule and cancel
        // freely; cancelling its own id then answers false.
        Block block = std::move(first->second.second);
        m_keys.erase(first->second.first);
        m_queue.erase(first);
        if (block)
            block();
    }
}

void RunLoop::runUntil(Nanoseconds time) {
    requireMainThread("runUntil");
    runDue();
    // With blocks due at 10 and 20 and a time of 15, the clock steps to 10, runs the first block,
    // stops because 20 lies beyond 15, and ends at 15. A block therefore sees its own deadline as
    // now, not the final time.
    while (auto next = nextDeadline()) {
        if (*next > time)
            break;
        m_clock.advanceTo(*next);
        runDue();
    }
    m_clock.advanceTo(time);
    runDue();
}

void RunLoop::advanceBy(Nanoseconds delta) {
    runUntil(deadlineFor(delta));
}

std::optional<Nanoseconds> RunLoop::nextDeadline() const {
    std::optional<Nanoseconds> next;
    if (!m_queue.empty())
        next = m_queue.begin()->first.first;
    std::lock_guard lock(m_inboxMutex);
    for (const auto& entry : m_inbox) {
        if (!next || entry.deadline < *next)
            next = entry.deadline;
    }
    return next;
}

std::size_t RunLoop::pendingCount() const {
    std::lock_guard lock(m_inboxMutex);
    return m_queue.size() + m_inbox.size();
}

bool RunLoop::waitUntilPosted(std::size_t count, std::chrono::milliseconds bound) {
    // The wait releases the mutex so that other threads can post. Blocks already drained into the
    // queue do not count.
    std::unique_lock lock(m_inboxMutex);
    return m_inboxChanged.wait_for(lock, bound, [&] { return m_inbox.size() >= count; });
}

void RunLoop::reset() {
    // Set first, so that whatever the destructors below schedule from this thread goes to m_queue.
    m_mainThread.store(std::this_thread::get_id());
    {
        // Destroyed at the end of this scope, outside the loop's own containers: a block may own
        // objects whose destructors schedule. What they schedule is dropped below.
        auto queue = std::move(m_queue);
        std::vector<Posted> inbox;
        {
            std::lock_guard lock(m_inboxMutex);
            inbox.swap(m_inbox);
        }
        // A moved-from map is valid but not guaranteed empty, so it is emptied explicitly.
        m_queue.clear();
        m_keys.clear();
    }
    m_queue.clear();
    m_keys.clear();
    {
        std::lock_guard lock(m_inboxMutex);
        m_inbox.clear();
    }
    // Task ids keep counting across a reset, so an old id cannot name a newer block.
    m_clock.reset();
}

} // namespace dispatch
