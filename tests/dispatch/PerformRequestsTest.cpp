/*
 * Checks delayed messages: performAfterDelay arms a selector on a target, the main run loop sends
 * it once the virtual clock reaches the deadline, and cancelPreviousPerformRequests drops it
 * before that. The target notes the loop time of each timerDidFinish and counts other, so a test
 * can tell when a message went out and to which object. The main loop is shared, so the fixture
 * resets it around each test and starts with a new target.
 */
#include "platform/dispatch/PerformRequests.h"

#include "platform/dispatch/RunLoop.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <limits>

using dispatch::Clock;
using dispatch::RunLoop;

namespace {

class Target : public runtime::Object {
  public:
    static runtime::Class* objcClass() {
        // The static runs the registration once, however many targets are made.
        static runtime::Class* const cls = [] {
            auto* cls = runtime::registerClass("TestPerformTarget", runtime::Object::objectClass());
            cls->replaceMethod("timerDidFinish", runtime::Imp::of([](const runtime::id& self) {
                                   // Keeps the time rather than a count, so tests can compare
                                   // exact deadlines.
                                   std::static_pointer_cast<Target>(self)->fired.push_back(
                                       RunLoop::main().now());
                               }));
            cls->replaceMethod("other", runtime::Imp::of([](const runtime::id& self) {
                                   std::static_pointer_cast<Target>(self)->others++;
                               }));
            return cls;
        }();
        return cls;
    }
    Target() : Object(objcClass()) {}

    std::vector<dispatch::Nanoseconds> fired;
    int others = 0;
};

class PerformRequestsTest : public ::testing::Test {
  protected:
    void SetUp() override { loop.reset(); }
    void TearDown() override { loop.reset(); }

    RunLoop& loop = RunLoop::main();
    std::shared_ptr<Target> target = std::make_shared<Target>();
};

} // namespace

TEST_F(PerformRequestsTest, SendsTheSelectorAfterTheDelay) {
    dispatch::performAfterDelay(target, "timerDidFinish", 1.5);
    EXPECT_EQ(dispatch::PerformRequests::main().deadlineOf(target, "timerDidFinish"),
              Clock::fromSeconds(1.5));
    loop.advanceBy(Clock::fromSeconds(10));
    // The advance goes to 10 seconds, yet the target saw 1.5: the clock stands at the deadline
    // while the message is sent.
    EXPECT_EQ(target->fired, (std::vector{Clock::fromSeconds(1.5)}));
    EXPECT_EQ(dispatch::PerformRequests::main().deadlineOf(target, "timerDidFinish"), std::nullopt);
}

TEST_F(PerformRequestsTest, DelaysThatAreNotPositiveAndFiniteRunAtTheNextTurn) {
    const double delays[] = {0, -1.5, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double delay : delays) {
        // The target is shared by the five passes, so the list is emptied to let each expect
        // exactly one message.
        target->fired.clear();
        dispatch::performAfterDelay(target, "timerDidFinish", delay);
        EXPECT_TRUE(target->fired.empty()) << delay << " ran inline";
        // runDue does not move the clock on, so even the infinite delay must have been armed for
        // the present time.
        loop.runDue();
        EXPECT_EQ(target->fired.size(), 1u) << delay;
    }
}

TEST_F(PerformRequestsTest, CancelDropsOnlyThatTargetAndSelector) {
    auto otherTarget = std::make_shared<Target>();
    dispatch::performAfterDelay(target, "timerDidFinish", 1);
    // A second request for the same target and selector; the one cancel below drops both.
    dispatch::performAfterDelay(target, "timerDidFinish", 2);
    dispatch::performAfterDelay(target, "other", 1);
    dispatch::performAfterDelay(otherTarget, "timerDidFinish", 1);
    dispatch::cancelPreviousPerformRequests(target, "timerDidFinish");
    // Three seconds pass the deadlines at 1 and 2, so a request that survived the cancel would
    // show.
    loop.advanceBy(Clock::fromSeconds(3));
    EXPECT_TRUE(target->fired.empty());
    EXPECT_EQ(target->others, 1);
    EXPECT_EQ(otherTarget->fired.size(), 1u);
}

TEST_F(PerformRequestsTest, CancellingWhatFiredOrNeverExistedIsANoOp) {
    dispatch::cancelPreviousPerformRequests(target, "timerDidFinish");
    dispatch::cancelPreviousPerformRequests(nullptr, "timerDidFinish");
    dispatch::performAfterDelay(target, "timerDidFinish", 0.5);
    loop.advanceBy(Clock::fromSeconds(1));
    dispatch::cancelPreviousPerformRequests(target, "timerDidFinish");
    // Cancel, then arm again: the pattern of an end timer.
    dispatch::performAfterDelay(target, "timerDidFinish", 0.5);
    loop.advanceBy(Clock::fromSeconds(1));
    // The second request was armed when the clock stood at 1 second, hence 1 + 0.5 = 1.5.
    EXPECT_EQ(target->fired, (std::vector{Clock::fromSeconds(0.5), Clock::fromSeconds(1.5)}));
}

TEST_F(PerformRequestsTest, AGoneTargetIsSkippedAndANilTargetArmsNothing) {
    std::weak_ptr<Target> weak = target;
    dispatch::performAfterDelay(target, "timerDidFinish", 1);
    // The pending request does not keep the target alive: this drops the last owner, and weak
    // expires at once.
    target.reset();
    EXPECT_TRUE(weak.expired());
    loop.advanceBy(Clock::fromSeconds(2)); // must not crash

    dispatch::performAfterDelay(nullptr, "timerDidFinish", 1);
    // Nothing is left pending, neither the skipped request nor one for the nil target.
    EXPECT_EQ(loop.nextDeadline(), std::nullopt);
}

TEST_F(PerformRequestsTest, ATargetWithoutTheMethodIgnoresTheMessage) {
    dispatch::performAfterDelay(target, "noSuchSelector", 0);
    loop.runDue();
    EXPECT_TRUE(target->fired.empty());
}
