/*
 * Posts work to the main run loop from worker threads and checks that it runs on the main thread,
 * in each worker's posting order, and only when the main thread turns the loop. The loop is shared
 * by the whole process, so the fixture resets it before and after each test. Waits for posts carry
 * a time bound, so a lost post ends the wait instead of hanging the run.
 */
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/RunLoop.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using dispatch::MainQueue;
using dispatch::RunLoop;

namespace {

constexpr int threadCount = 4;
constexpr int postsPerThread = 200;
constexpr auto bound = std::chrono::seconds(10);

class MainQueueConcurrencyTest : public ::testing::Test {
  protected:
    void SetUp() override { loop.reset(); }
    void TearDown() override { loop.reset(); }

    RunLoop& loop = RunLoop::main();
};

} // namespace

TEST_F(MainQueueConcurrencyTest, BlocksFromOtherThreadsRunOnTheMainThreadInTheirOrder) {
    // Written by the blocks, on the main thread only.
    std::vector<std::vector<int>> seen(threadCount);
    int offMain = 0;
    std::atomic<int> workersOnMain{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < threadCount; ++t) {
        // t is copied because the loop variable changes while the worker is still running.
        workers.emplace_back([&, t] {
            if (dispatch::isMainThread())
                workersOnMain++;
            for (int i = 0; i < postsPerThread; ++i) {
                MainQueue::async([&, t, i] {
                    if (!dispatch::isMainThread())
                        offMain++;
                    seen[t].push_back(i);
                });
            }
        });
    }
    ASSERT_TRUE(loop.waitUntilPosted(threadCount * postsPerThread, bound));
    for (auto& worker : workers)
        worker.join();
    // Nothing runs before a turn.
    for (const auto& entries : seen)
        EXPECT_TRUE(entries.empty());
    loop.runDue();

    EXPECT_EQ(workersOnMain, 0);
    EXPECT_EQ(offMain, 0);
    for (const auto& entries : seen) {
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(postsPerThread));
        for (int i = 0; i < postsPerThread; ++i)
            EXPECT_EQ(entries[i], i);
    }
}

TEST_F(MainQueueConcurrencyTest, TurnsDrainWhileOtherThreadsPost) {
    // A plain int is enough, since the blocks that raise it run inside loop turns on this thread.
    int ran = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threadCount; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < postsPerThread; ++i) {
                MainQueue::async([&] { ran++; });
                dispatch::dispatchAfter(1000, [&] { ran++; });
            }
        });
    }
    // 4 threads × 200 rounds × 2 blocks gives 1600.
    const int expected = threadCount * postsPerThread * 2;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (ran < expected && std::chrono::steady_clock::now() < deadline) {
        loop.waitUntilPosted(1, std::chrono::milliseconds(10));
        loop.advanceBy(1000);
        // Reading the clock off the main thread is allowed.
        (void)loop.clock().now();
    }
    for (auto& worker : workers)
        worker.join();
    // After the join no more posts can arrive, and this step reaches delayed blocks posted since
    // the last turn.
    loop.advanceBy(1000);
    EXPECT_EQ(ran, expected);
}

TEST_F(MainQueueConcurrencyTest, WaitingForPostsThatNeverComeEndsAtTheBound) {
    EXPECT_FALSE(loop.waitUntilPosted(1, std::chrono::milliseconds(20)));
}

TEST_F(MainQueueConcurrencyTest, WorkPostedFromAnotherThreadCanBeCancelledBeforeItsTurn) {
    std::atomic<dispatch::TaskId> posted{0};
    bool ran = false;
    loop.advanceBy(1000);
    std::thread worker([&] { posted = loop.schedule(500, [&] { ran = true; }); });
    ASSERT_TRUE(loop.waitUntilPosted(1, bound));
    // The wait can end before the worker has stored the returned id, so posted is read only after
    // the join.
    worker.join();
    // Scheduled when the clock stood at 1000, so 1000 + 500.
    EXPECT_EQ(loop.deadlineOf(posted), 1500);
    EXPECT_EQ(loop.nextDeadline(), 1500);
    EXPECT_TRUE(loop.cancel(posted));
    EXPECT_FALSE(loop.cancel(posted));
    // Takes the clock to 2000, past 1500, where the block would have run if still pending.
    loop.advanceBy(1000);
    EXPECT_FALSE(ran);
}
