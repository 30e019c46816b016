/*
 * Checks that async and dispatchAfter feed the same run loop, where blocks wait for a turn and run
 * by deadline, then in posting order.
 */
#include "platform/dispatch/MainQueue.h"

#include "LoopFixture.h"
#include "platform/dispatch/RunLoop.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using dispatch::Clock;
using dispatch::MainQueue;
using dispatch::RunLoop;

namespace {

class MainQueueTest : public LoopFixture {};

} // namespace

TEST_F(MainQueueTest, AsyncRunsAtTheNextTurnInOrderWithZeroDelayWork) {
    MainQueue::async([&] { log.push_back("async 1"); });
    dispatch::dispatchAfter(0, [&] { log.push_back("after 0"); });
    MainQueue::async([&] { log.push_back("async 2"); });
    EXPECT_TRUE(log.empty());
    loop.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"async 1", "after 0", "async 2"}));
}

TEST_F(MainQueueTest, DispatchAfterWaitsOnTheVirtualClock) {
    dispatch::dispatchAfter(Clock::fromSeconds(5), [&] { log.push_back("grace over"); });
    dispatch::dispatchAfter(Clock::fromSeconds(1), [&] { log.push_back("what's new"); });
    // Stops one nanosecond short of the first deadline; the advance by 1 below then lands on it
    // exactly.
    loop.advanceBy(Clock::fromSeconds(1) - 1);
    EXPECT_TRUE(log.empty());
    loop.advanceBy(1);
    EXPECT_EQ(log, (std::vector<std::string>{"what's new"}));
    // 1 + 4 seconds lands exactly on the second deadline.
    loop.advanceBy(Clock::fromSeconds(4));
    EXPECT_EQ(log, (std::vector<std::string>{"what's new", "grace over"}));
    EXPECT_EQ(loop.now(), Clock::fromSeconds(5));
}
