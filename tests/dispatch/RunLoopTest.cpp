/*
 * Pins down the run loop and its virtual clock: work waits until a test turns or advances the
 * loop, then runs by deadline and, among equal deadlines, in posting order. The clock stands at
 * each deadline while its block runs, never goes back, and sums that would overflow stop at the
 * limits of Nanoseconds. Blocks leave a trace in the fixture's log or a local list, which the
 * tests compare with the expected order.
 */
#include "platform/dispatch/RunLoop.h"

#include "LoopFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using dispatch::Clock;
using dispatch::Nanoseconds;
using dispatch::RunLoop;

namespace {

// One millisecond in the loop's unit, so 10 * ms is 10,000,000.
constexpr Nanoseconds ms = 1'000'000;

class RunLoopTest : public LoopFixture {};

} // namespace

TEST(Clock, FromSecondsSaturatesAndMapsNotANumberToZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const auto max = std::numeric_limits<Nanoseconds>::max();
    const auto min = std::numeric_limits<Nanoseconds>::min();
    // The 9.3e9 row sits just past the edge: a signed 64-bit count of nanoseconds ends near 9.22e9
    // seconds.
    const struct {
        double seconds;
        Nanoseconds expected;
    } cases[] = {
        {0, 0},
        {1.5, 1'500'000'000},
        {-0.25, -250'000'000},
        {1e300, max},
        {inf, max},
        {-inf, min},
        {9.3e9, max},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Clock::fromSeconds(row.seconds), row.expected) << row.seconds;
    // max - 1 has room for 1 more, so adding 5 stops at max; the next line mirrors this at min.
    EXPECT_EQ(Clock::saturatingAdd(max - 1, 5), max);
    EXPECT_EQ(Clock::saturatingAdd(min + 1, -5), min);
    EXPECT_EQ(Clock::saturatingAdd(2, 3), 5);
}

TEST_F(RunLoopTest, ZeroDelayWaitsForTheNextTurn) {
    loop.schedule(0, [&] { log.push_back("zero"); });
    // A negative delay counts as due now and keeps its place behind the zero posted before it.
    loop.schedule(-5, [&] { log.push_back("negative"); });
    EXPECT_TRUE(log.empty());
    loop.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "negative"}));
    EXPECT_EQ(loop.now(), 0);
}

TEST_F(RunLoopTest, RunsInTimeOrderAndFirstInFirstOutAmongEquals) {
    loop.schedule(30 * ms, [&] { log.push_back("c"); });
    loop.schedule(10 * ms, [&] { log.push_back("a1"); });
    loop.schedule(20 * ms, [&] { log.push_back("b"); });
    loop.schedule(10 * ms, [&] { log.push_back("a2"); });
    loop.schedule(10 * ms, [&] { log.push_back("a3"); });
    loop.advanceBy(30 * ms);
    // "c" was posted first but has the latest deadline; the three at 10 ms keep their posting
    // order.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a3", "b", "c"}));
}

TEST_F(RunLoopTest, AdvanceStepsTheClockThroughEachDeadline) {
    std::vector<Nanoseconds> seen;
    loop.schedule(10 * ms, [&] {
        seen.push_back(loop.now());
        // Scheduled from a block: 5 ms after its own deadline, still inside the advance.
        loop.schedule(5 * ms, [&] { seen.push_back(loop.now()); });
    });
    loop.schedule(40 * ms, [&] { seen.push_back(loop.now()); });
    // 25 lies between 15 and 40, so the last block stays pending and the clock ends at 25, not at
    // the last block run.
    loop.advanceBy(25 * ms);
    EXPECT_EQ(seen, (std::vector<Nanoseconds>{10 * ms, 15 * ms}));
    EXPECT_EQ(loop.now(), 25 * ms);
    EXPECT_EQ(loop.nextDeadline(), 40 * ms);
    loop.runUntil(40 * ms);
    EXPECT_EQ(seen.back(), 40 * ms);
    EXPECT_EQ(loop.nextDeadline(), std::nullopt);
}

TEST_F(RunLoopTest, RunDueRunsWhatBlocksPostForNowButNothingLater) {
    loop.schedule(0, [&] {
        log.push_back("first");
        loop.schedule(0, [&] { log.push_back("posted for now"); });
        loop.schedule(1, [&] { log.push_back("posted for later"); });
    });
    // One call keeps going until nothing is due at the present time, so it also runs the block
    // posted by the first one.
    loop.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "posted for now"}));
    EXPECT_EQ(loop.nextDeadline(), 1);
}

TEST_F(RunLoopTest, TheClockNeverGoesBack) {
    loop.advanceBy(50 * ms);
    loop.runUntil(10 * ms);
    EXPECT_EQ(loop.now(), 50 * ms);
    loop.advanceBy(-20 * ms);
    EXPECT_EQ(loop.now(), 50 * ms);
}

TEST_F(RunLoopTest, CancelDropsPendingWorkOnly) {
    auto ran = loop.schedule(0, [&] { log.push_back("ran"); });
    auto dropped = loop.schedule(10 * ms, [&] { log.push_back("dropped"); });
    EXPECT_EQ(loop.deadlineOf(dropped), 10 * ms);
    loop.runDue();
    // A block that has run, one already cancelled and an unknown id all give false.
    EXPECT_FALSE(loop.cancel(ran));
    EXPECT_TRUE(loop.cancel(dropped));
    EXPECT_FALSE(loop.cancel(dropped));
    EXPECT_FALSE(loop.cancel(123456789));
    EXPECT_EQ(loop.deadlineOf(dropped), std::nullopt);
    loop.advanceBy(20 * ms);
    EXPECT_EQ(log, (std::vector<std::string>{"ran"}));
}

TEST_F(RunLoopTest, HugeDelaysSaturateInsteadOfWrapping) {
    // The clock must be past 0 here, or adding the largest delay would not overflow.
    loop.advanceBy(ms);
    auto task = loop.schedule(std::numeric_limits<Nanoseconds>::max(), [&] { log.push_back("never"); });
    EXPECT_EQ(loop.deadlineOf(task), std::numeric_limits<Nanoseconds>::max());
    loop.advanceBy(1'000'000 * ms);
    EXPECT_TRUE(log.empty());
}

TEST_F(RunLoopTest, ResetDropsPendingWorkAndRewindsTheClock) {
    loop.schedule(0, [&] { log.push_back("dropped"); });
    loop.schedule(10 * ms, [&] { log.push_back("dropped too"); });
    loop.advanceBy(5 * ms);
    // Drops the entry of the block that ran during the advance, so whatever appears later must
    // have survived the reset.
    log.clear();
    loop.reset();
    EXPECT_EQ(loop.now(), 0);
    EXPECT_EQ(loop.nextDeadline(), std::nullopt);
    EXPECT_EQ(loop.pendingCount(), 0u);
    loop.advanceBy(20 * ms);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dispatch::isMainThread());
}

TEST_F(RunLoopTest, ABlockThatThrowsIsGoneAndTheRestStillRuns) {
    loop.schedule(0, [] { throw std::runtime_error("boom"); });
    loop.schedule(0, [&] { log.push_back("after"); });
    EXPECT_THROW(loop.runDue(), std::runtime_error);
    // The throwing block was removed before its exception left runDue, so this turn goes on to the
    // next block instead of throwing again.
    loop.runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}
