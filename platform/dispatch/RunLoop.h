#pragma once

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Forward.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dispatch {

// The process's main run loop on the virtual clock: a deadline queue with a sequence number, so due
// blocks run in time order and first in, first out among equal deadlines. A block never runs inline
// when scheduled, not even with delay 0: it waits for the next turn.
//
// The thread that runs the loop is the main thread: the one that loaded the platform, or the one
// that last called reset(). Running a turn from any other thread is a programming error and throws.
// Other threads may schedule; their blocks go through a mutex-protected inbox that each turn drains.
class RunLoop {
  public:
    static RunLoop& main();

    const Clock& clock() const { return m_clock; }
    Nanoseconds now() const { return m_clock.now(); }
    bool isMainThread() const { return std::this_thread::get_id() == m_mainThread.load(); }

    // Schedules `block` `delay` from now; a delay of 0 or less means the next turn. Any thread.
    TaskId schedule(Nanoseconds delay, Block block);
    // Drops a block that has not run. Cancelling one that ran, was cancelled or never existed does
    // nothing and answers false. Main thread.
    bool cancel(TaskId task);
    // When the block will run, or nothing once it ran or was cancelled. Main thread.
    std::optional<Nanoseconds> deadlineOf(TaskId task) const;

    // Runs every block due now, including those that the blocks schedule for now.
    void runDue();
    // Moves the clock stepwise through the deadlines up to `time`, running the blocks in order,
    // then leaves it at `time` (or where it was, if that is later).
    void runUntil(Nanoseconds time);
    void advanceBy(Nanoseconds delta);
    // The earliest deadline of a pending block, or nothing when none waits.
    std::optional<Nanoseconds> nextDeadline() const;
    std::size_t pendingCount() const;

    // Waits at most `bound` of real time until at least `count` blocks scheduled from other threads
    // wait in the inbox; answers whether they do. For tests and hosts that hand work to other
    // threads. Main thread.
    bool waitUntilPosted(std::size_t count, std::chrono::milliseconds bound);

    // For tests: drops every pending block, sets the clock back to 0 and makes the calling thread
    // the main thread.
    void reset();

  private:
    RunLoop();

    struct Posted {
        TaskId id;
        Nanoseconds deadline;
        Block block;
    };
    using Key = std::pair<Nanoseconds, std::uint64_t>; // deadline, sequence

    void requireMainThread(const char* operation) const;
    void enqueue(TaskId id, Nanoseconds deadline, Block block);
    void drainInbox();
    Nanoseconds deadlineFor(Nanoseconds delay) const;

    Clock m_clock;
    std::atomic<std::thread::id> m_mainThread;
    std::atomic<TaskId> m_nextTaskId{1};

    // Main thread only.
    std::map<Key, std::pair<TaskId, Block>> m_queue;
    std::unordered_map<TaskId, Key> m_keys;
    std::uint64_t m_nextSequence = 0;

    mutable std::mutex m_inboxMutex;
    std::condition_variable m_inboxChanged;
    std::vector<Posted> m_inbox;
};

// Whether the calling thread runs the main run loop.
inline bool isMainThread() {
    return RunLoop::main().isMainThread();
}

} // namespace dispatch
