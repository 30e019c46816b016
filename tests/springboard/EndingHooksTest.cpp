/*
 * Checks which host events end a running show and whether the host's own method still runs. Each
 * test installs the hooks through the fixture, brings up the animation or backdrop and fires an
 * event through a host object. It then reads the window's flags, the layer alphas and the posts
 * gathered in finished. Posts and host counters carry over within a test, so repeated events need
 * a clear or an earlier reading to compare with.
 */
#include "host/springboard/NCNotificationListCell.h"
#include "host/springboard/SBHomeHardwareButton.h"
#include "host/springboard/SBLiftToWakeManager.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/EndingFixture.h"

#include <functional>

using foundation::Value;
using runtime::id;

namespace {

class EndingHooks : public testing_support::EndingFixture {
  protected:
    // Pairs an action with the counter that proves the host saw it. The counter is a function
    // because it has to be read both before and after the press.
    struct Press {
        const char* name;
        std::function<void()> press;
        // How many presses of this kind reached the host's own method.
        std::function<int()> reachedHost;
    };
    // Lists four ways a home button press can arrive. The second row captures this to count its
    // completion, so the table must not outlive the fixture. The first two rows read the same
    // counter, so tests compare it with an earlier reading and not with a fixed number.
    std::vector<Press> presses() {
        auto application = host().application();
        auto button = host().homeButton();
        return {
            {"_simulateHomeButtonPress", [application] { application->simulateHomeButtonPress(); },
             [application] { return application->simulatedHomeButtonPresses(); }},
            {"_simulateHomeButtonPressWithCompletion:",
             [this, application] { application->simulateHomeButtonPress([this] { ++completions; }); },
             [application] { return application->simulatedHomeButtonPresses(); }},
            {"_handleMenuButtonEvent",
             [application] { runtime::send(application, "_handleMenuButtonEvent"); },
             [application] { return application->menuButtonEvents(); }},
            {"singlePressUp:", [button] { button->press(); }, [button] { return button->singlePresses(); }},
        };
    }
    int completions = 0;
};

} // namespace

TEST_F(EndingHooks, UnderTheBackdropAHomeButtonPressOnlyEndsTheShow) {
    start();
    for (const Press& press : presses()) {
        SCOPED_TRACE(press.name);
        showLockedWithBackdrop();
        // Drops the post left by the row before, so the count of one belongs to this press alone.
        finished->objects.clear();
        const int reached = press.reachedHost();
        const int completed = completions;
        press.press();
        EXPECT_EQ(press.reachedHost(), reached); // swallowed
        EXPECT_EQ(completions, completed);
        EXPECT_FALSE(window()->isShowing());
        EXPECT_FALSE(window()->isBlackoutShowing());
        EXPECT_EQ(finished->objects, std::vector<id>{window()});
        advance(0.25); // fading over half a second
        EXPECT_GT(backdropAlpha(), 0.1);
        EXPECT_LT(backdropAlpha(), 0.9);
        advance(0.25);
        EXPECT_EQ(backdropAlpha(), 0);
        EXPECT_EQ(animationAlpha(), 0);

        press.press(); // the next press reaches the host
        EXPECT_EQ(press.reachedHost(), reached + 1);
        EXPECT_EQ(finished->count(), 1u);
    }
    EXPECT_EQ(completions, 1); // the completion of the press that reached the host
}

TEST_F(EndingHooks, WithoutTheBackdropPressesReachTheHostAndTheAnimationPlaysOn) {
    start(false);
    showUnlocked();
    for (const Press& press : presses()) {
        SCOPED_TRACE(press.name);
        const int reached = press.reachedHost();
        press.press();
        EXPECT_EQ(press.reachedHost(), reached + 1);
        EXPECT_TRUE(window()->isShowing());
    }
    EXPECT_EQ(finished->count(), 0u);
}

// Pins the order inside an unlock: the show ends first, then the host unlocks, and the caller gets
// the host's own answer.
TEST_F(EndingHooks, UnlockEndsAShowingAnimationFirstAndAnswersTheHostsResult) {
    start();
    auto manager = host().lockScreenManager();
    showLockedWithBackdrop();
    std::vector<bool> lockedAtEnd;
    // The callback runs while the end is being posted, so it samples the lock state at that
    // moment. Comparing a whole vector also proves there was exactly one post.
    finished->onPost = [&] { lockedAtEnd.push_back(manager->isUILocked()); };
    EXPECT_TRUE(manager->unlock());
    EXPECT_EQ(lockedAtEnd, std::vector<bool>{true}); // the end came before the host unlocked
    EXPECT_FALSE(manager->isUILocked());
    EXPECT_FALSE(window()->isShowing());
    EXPECT_FALSE(window()->isBlackoutShowing());
    advance(0.25);
    EXPECT_GT(backdropAlpha(), 0.1); // fading

    // Nothing left to unlock: the host answers NO, and so does the replacement.
    showUnlocked();
    EXPECT_FALSE(manager->unlock());
    EXPECT_FALSE(window()->isShowing());
}

// Covers the state where the timer has ended the animation but the backdrop is still up. An unlock
// acts on a showing animation and leaves this backdrop alone, whereas a home button press clears
// it and is swallowed.
TEST_F(EndingHooks, ABackdropLeftAfterTheLockedTimerOutlastsTheUnlock) {
    start(true, Value::dictionary({{"animation", "[responsive] particles"}, {"loops", 1}}));
    showLockedWithBackdrop();
    advance(window()->animationView()->animationDuration() + 0.01); // the end timer, locked, option off
    ASSERT_FALSE(window()->isShowing());
    ASSERT_TRUE(window()->isBlackoutShowing());
    finished->objects.clear();
    EXPECT_TRUE(host().lockScreenManager()->unlock());
    EXPECT_TRUE(window()->isBlackoutShowing()); // no end call
    EXPECT_EQ(finished->count(), 0u);
    host().homeButton()->press(); // a press clears it
    EXPECT_FALSE(window()->isBlackoutShowing());
    EXPECT_EQ(host().homeButton()->singlePresses(), 0);
}

// Flips the lock flag directly and not through unlock(), which shows that the end hangs on the
// unlock call and not on the flag changing.
TEST_F(EndingHooks, UnlockingTheUIAloneReachesOnlyTheHost) {
    start();
    showLockedWithBackdrop();
    runtime::send(host().lockScreenManager(), "_setUILocked:", false);
    EXPECT_FALSE(host().lockScreenManager()->isUILocked());
    EXPECT_TRUE(window()->isShowing());
    EXPECT_TRUE(window()->isBlackoutShowing());
    EXPECT_EQ(finished->count(), 0u);
}

// Crosses two events with two starting states, since a lock or dim must clear a running animation
// as well as a backdrop left on its own.
TEST_F(EndingHooks, LockingOrDimmingEndsEverythingAtOnce) {
    struct Case {
        const char* name;
        bool backdropOnly;
        bool dim;
    };
    const Case cases[] = {
        {"lock, animation", false, false},
        {"lock, backdrop only", true, false},
        {"dim, animation", false, true},
        {"dim, backdrop only", true, true},
    };
    start(false);
    auto manager = host().lockScreenManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dimming happens on the lock screen; locking from the home screen.
        if (c.dim)
            manager->lock();
        else
            manager->unlock();
        if (c.backdropOnly) {
            showLockedWithBackdrop();
            window()->endAnimation(true, false, false); // as the locked timer leaves it
        } else {
            showUnlocked();
        }
        advance(0.01);
        finished->objects.clear();
        if (c.dim)
            manager->dim();
        else
            manager->lock();
        EXPECT_TRUE(manager->isUILocked());
        EXPECT_FALSE(window()->isShowing());
        EXPECT_FALSE(window()->isBlackoutShowing());
        // The clock has not moved since the event, so a fade would still leave an alpha above zero
        // here.
        EXPECT_EQ(backdropAlpha(), 0); // without a fade
        EXPECT_EQ(animationAlpha(), 0);
        EXPECT_EQ(finished->count(), 1u);
        // With nothing up, a lock or dim makes no end call.
        finished->objects.clear();
        manager->lock();
        manager->dim();
        EXPECT_EQ(finished->count(), 0u);
    }
}

// The answer is true when the host says so or the backdrop is up. The host is set back to false
// before the show, so only the backdrop can make the last answer true.
TEST_F(EndingHooks, TheLiftToWakeEventAnswerWidensTheHostsUnderTheBackdrop) {
    start();
    auto liftToWake = host().liftToWakeManager();
    EXPECT_FALSE(liftToWake->deliverEvent());
    liftToWake->setHandlesEvents(true);
    EXPECT_TRUE(liftToWake->deliverEvent());
    liftToWake->setHandlesEvents(false);
    showLockedWithBackdrop();
    EXPECT_TRUE(liftToWake->deliverEvent());
    EXPECT_TRUE(window()->isBlackoutShowing()); // no end call
    EXPECT_EQ(finished->count(), 0u);
}

// One clear gives two posts in a fixed order, first with the cell and then with the window from
// the end call, even when nothing is showing. The alpha is read without moving the clock, so there
// is no fade.
TEST_F(EndingHooks, AClearedCellPostsWithItselfThenEndsAtOnce) {
    start();
    auto cell = std::make_shared<NCNotificationListCell>();
    cell->pressClearButton(); // nothing showing
    EXPECT_EQ(cell->clears(), 1);
    EXPECT_EQ(finished->objects, (std::vector<id>{cell, window()}));

    showLockedWithBackdrop();
    finished->objects.clear();
    cell->pressClearButton();
    EXPECT_EQ(finished->objects, (std::vector<id>{cell, window()}));
    EXPECT_FALSE(window()->isShowing());
    EXPECT_EQ(backdropAlpha(), 0);
}

// Here start() alone brings up the animation. Unlock, lock, dim and clear still post their end but
// leave it playing, while home presses and a raise post nothing.
TEST_F(EndingHooks, InAlwaysOnModeOnlyUnlockLockDimAndClearEndAndTheAnimationPlaysOn) {
    start(true, Value::dictionary({{"alwayson", true}, {"animation", "[responsive] particles"}}));
    ASSERT_TRUE(window()->isShowing());
    for (const Press& press : presses())
        press.press();
    host().liftToWakeManager()->observeTransition(2);
    EXPECT_EQ(finished->count(), 0u);
    host().lockScreenManager()->unlock();
    host().lockScreenManager()->lock();
    host().lockScreenManager()->dim();
    std::make_shared<NCNotificationListCell>()->pressClearButton();
    EXPECT_EQ(finished->count(), 5u); // unlock, lock, dim, and the cell's two
    EXPECT_TRUE(window()->isShowing());
    EXPECT_TRUE(window()->animationView()->isAnimationPlaying());
}

// Without start() there is no window yet, so the hooks must hand each event to the host. The cell
// still posts with itself, but the second post, which carries the window, does not follow.
TEST_F(EndingHooks, BeforeLaunchEveryEventGoesToTheHostAlone) {
    installTweak();
    ASSERT_FALSE(window());
    for (const Press& press : presses()) {
        const int reached = press.reachedHost();
        press.press();
        EXPECT_EQ(press.reachedHost(), reached + 1) << press.name;
    }
    auto manager = host().lockScreenManager();
    EXPECT_TRUE(manager->unlock());
    manager->lock();
    manager->dim();
    host().liftToWakeManager()->observeTransition(2);
    EXPECT_FALSE(host().liftToWakeManager()->deliverEvent());
    EXPECT_EQ(finished->count(), 0u);
    auto cell = std::make_shared<NCNotificationListCell>();
    cell->pressClearButton();
    EXPECT_EQ(finished->objects, std::vector<id>{cell}); // once, with the cell
}

namespace {

// Lift to wake through the variant each system has: 13 on with the orientation, earlier without.
class LiftToWake : public testing_support::EndingFixture, public ::testing::WithParamInterface<int> {};

} // namespace

// Runs one table on both sides of the version 13 boundary. The version goes into the profile
// before installTweak, so the host already offers that version's method when the hooks go in.
TEST_P(LiftToWake, OnlyARaiseUnderTheBackdropEndsTheShowAfterTheHost) {
    HostProfile profile;
    profile.systemVersion = GetParam();
    installTweak(profile);
    start();
    auto liftToWake = host().liftToWakeManager();
    struct Case {
        std::int64_t transition;
        bool backdrop;
        bool ends;
    };
    // Only the value 2 with the backdrop up ends the show. The last row is 4294967298, whose low
    // 32 bits are 2, so a hook that narrowed the transition to 32 bits would take it for a raise.
    // The shift starts from a 64-bit one because shifting a 32-bit int by 32 is undefined.
    const Case cases[] = {{1, true, false},
                          {3, true, false},
                          {2, false, false},
                          {2, true, true},
                          {2 + (std::int64_t{1} << 32), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        if (c.backdrop)
            showLockedWithBackdrop();
        else
            showLockedWithoutBackdrop();
        finished->objects.clear();
        const std::size_t seen = liftToWake->observedTransitions().size();
        liftToWake->observeTransition(c.transition);
        EXPECT_EQ(liftToWake->observedTransitions().size(), seen + 1); // the host always runs
        EXPECT_EQ(finished->count(), c.ends ? 1u : 0u);
        // The flags part in the row with 2 and no backdrop: the backdrop was not up, yet the
        // animation goes on showing.
        EXPECT_EQ(window()->isBlackoutShowing(), c.backdrop && !c.ends);
        EXPECT_EQ(window()->isShowing(), !c.ends);
        if (c.ends) {
            advance(0.25);
            EXPECT_GT(backdropAlpha(), 0.1); // fading
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, LiftToWake, ::testing::Values(12, 13));
