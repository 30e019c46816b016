/*
 * Drives alpha animations on a view with the main run loop's virtual clock, so time passes only
 * when a test advances it. View::animate runs the change block at once and the model alpha jumps
 * to its final value, while presentedAlpha is read between clock steps to follow the linear path.
 * The completion's flag lands in an optional: empty means not called yet, true means the animation
 * reached its end, false means a later change superseded it. The loop is shared by the process, so
 * the fixture resets it on both sides of a test to keep pending work from leaking into the next.
 */
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using dispatch::Clock;
using dispatch::RunLoop;
using ui::View;

namespace {

class ViewAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override { loop.reset(); }
    void TearDown() override { loop.reset(); }

    void advance(double seconds) { loop.advanceBy(Clock::fromSeconds(seconds)); }
    // A completion that records its flag.
    std::function<void(bool)> record(std::optional<bool>& into) {
        // Captures the caller's optional by reference, so that local must still be alive whenever
        // the loop gets to run the completion.
        return [&into](bool finished) { into = finished; };
    }

    RunLoop& loop = RunLoop::main();
    std::shared_ptr<View> view = std::make_shared<View>();
};

} // namespace

TEST_F(ViewAnimationTest, ModelChangesAtOnceAndThePresentedValueMovesOverTheDuration) {
    std::optional<bool> finished;
    View::animate(
        0.5, [&] { view->setAlpha(0); }, record(finished));
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 1);
    advance(0.125);
    // A quarter of the duration has passed (0.125 of 0.5), so alpha has covered a quarter of the
    // way from 1 to 0.
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.75);
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.25);
    // Stops one clock tick short of 0.5 s in total, which pins the completion to the exact end:
    // nothing yet here, and called after the next single tick.
    loop.advanceBy(Clock::fromSeconds(0.125) - 1);
    EXPECT_FALSE(finished.has_value());
    loop.advanceBy(1);
    EXPECT_EQ(finished, true);
    EXPECT_EQ(view->presentedAlpha(), 0);
}

TEST_F(ViewAnimationTest, DurationsWithoutLengthApplyAtOnceAndCompleteAtTheNextTurn) {
    const double durations[] = {0, -1, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()};
    for (double duration : durations) {
        // A plain change puts the start value back, so the 0 read below must come from this
        // round's block.
        view->setAlpha(1);
        std::optional<bool> finished;
        View::animate(
            duration, [&] { view->setAlpha(0); }, record(finished));
        EXPECT_EQ(view->presentedAlpha(), 0) << duration;
        EXPECT_FALSE(finished.has_value()) << duration << " completed inline";
        // Runs what is due without moving the clock; now() stays at 0 even for the infinite
        // duration.
        loop.runDue();
        EXPECT_EQ(finished, true) << duration;
        EXPECT_EQ(loop.now(), 0);
    }
}

TEST_F(ViewAnimationTest, APlainChangeWhileMovingSupersedesTheAnimation) {
    std::optional<bool> finished;
    View::animate(
        0.5, [&] { view->setAlpha(0); }, record(finished));
    advance(0.2);
    view->setAlpha(1);
    EXPECT_EQ(view->presentedAlpha(), 1);
    // Reaches 0.5 s, the first animation's planned end, to show that it no longer pulls alpha down
    // to 0.
    advance(0.3);
    EXPECT_EQ(finished, false);
    EXPECT_EQ(view->presentedAlpha(), 1);
}

TEST_F(ViewAnimationTest, ALaterAnimationStartsFromThePresentedValueAndSupersedes) {
    std::optional<bool> first, second;
    View::animate(
        0.5, [&] { view->setAlpha(0); }, record(first));
    advance(0.25);
    View::animate(
        0.5, [&] { view->setAlpha(1); }, record(second));
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.5);
    // The second animation runs from 0.5 to 1, so half of its duration gives 0.5 + 0.5 * 0.5 =
    // 0.75. This is also the moment the first one would have ended, and it reports false.
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.75);
    EXPECT_EQ(first, false);
    EXPECT_FALSE(second.has_value());
    advance(0.25);
    EXPECT_EQ(second, true);
}

TEST_F(ViewAnimationTest, ChangesThatDoNotSupersede) {
    auto other = std::make_shared<View>();
    std::optional<bool> finished;
    View::animate(
        0.5,
        [&] {
            view->setAlpha(0.5);
            view->setAlpha(0); // the same block: one animation, to the last value
        },
        record(finished));
    other->setAlpha(0);    // another view
    view->setHidden(true); // another property
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.5);
    advance(0.25);
    view->setAlpha(1); // after the end, before the completion ran at this time
    loop.runDue();
    EXPECT_EQ(finished, true);
}

TEST_F(ViewAnimationTest, NestedBlocksAnimateWithTheirOwnDuration) {
    auto inner = std::make_shared<View>();
    std::optional<bool> outerDone, innerDone;
    View::animate(
        1,
        [&] {
            view->setAlpha(0);
            View::animate(
                0.5, [&] { inner->setAlpha(0); }, record(innerDone));
        },
        record(outerDone));
    // One clock step, two speeds: 0.25 of the outer 1 s leaves 0.75, while 0.25 of the inner 0.5 s
    // leaves 0.5.
    advance(0.25);
    EXPECT_DOUBLE_EQ(view->presentedAlpha(), 0.75);
    EXPECT_DOUBLE_EQ(inner->presentedAlpha(), 0.5);
    advance(0.25);
    EXPECT_EQ(innerDone, true);
    EXPECT_FALSE(outerDone.has_value());
    advance(0.5);
    EXPECT_EQ(outerDone, true);
}

TEST_F(ViewAnimationTest, CompletionRunsEvenWhenNothingChangedOrTheViewIsGone) {
    std::optional<bool> empty, gone;
    View::animate(0.5, nullptr, record(empty));
    View::animate(
        0.5, [&] { view->setAlpha(0); }, record(gone));
    // The block has already run inside animate, so its by-reference use of the pointer is over
    // before the view is dropped. The completion must not depend on the view.
    view.reset();
    View::animate(0.5, [] {}); // no completion at all
    advance(0.5);
    EXPECT_EQ(empty, true);
    EXPECT_EQ(gone, true);
}
