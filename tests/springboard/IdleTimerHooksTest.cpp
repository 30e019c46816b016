/*
 * Checks the two holds taken while a show is up on the lock screen: a reason on each idle timer
 * provider, and a face ID pause on the lock screen manager, the latter only with the backdrop.
 * Both are taken when a show begins and released by the notifications that end it. The tests read
 * the reasons held now to see the state, and the counts of requests to see whether a call was made
 * at all.
 */
#include "Vantorilex/IdleTimerHooks.h"

#include "host/springboard/NCNotificationListCell.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBDashBoardIdleTimerProvider.h"
#include "host/springboard/SBHomeHardwareButton.h"
#include "host/springboard/SBLiftToWakeManager.h"
#include "host/springboard/SBLockScreenManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/EndingFixture.h"

#include <functional>

using foundation::NotificationCenter;
using foundation::Value;
using runtime::id;
using Reasons = std::set<std::string>;

namespace {

// Compared as a whole set, so a second reason left on a provider would fail the test too.
const Reasons held{"Vantorilex"};

class IdleTimerHolds : public testing_support::EndingFixture {
  protected:
    // Index 0 is the provider made at launch; those a test adds come after it. at() throws if
    // there is none at that index.
    std::shared_ptr<SBDashBoardIdleTimerProvider> provider(std::size_t index = 0) {
        return std::static_pointer_cast<SBDashBoardIdleTimerProvider>(
            host().lockScreenManager()->idleTimerProviders().at(index));
    }
    const Reasons& faceIDPauses() { return host().lockScreenManager()->mesaDisabledReasons(); }
    static Value settingsWith(std::initializer_list<std::pair<const std::string, Value>> entries) {
        Value settings = Value::dictionary(entries);
        // The value comes first and the key second. Added last, so every test here plays the same
        // animation whatever entries it passes.
        settings.setObject("[responsive] particles", "animation");
        return settings;
    }
};

} // namespace

// Each row shows again and must find both holds taken afresh, so a release that broke the next
// show would be caught as well.
TEST_F(IdleTimerHolds, ALockedShowWithTheBackdropTakesBothAndEveryEndReleasesBoth) {
    start(true, settingsWith({{"loops", 1}, {"lswakeafteranimating", true}}));
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"end timer", [this] { advance(window()->animationView()->animationDuration() + 0.01); }},
        {"backdrop tap", [] { window()->blackoutTapped(nullptr); }},
        {"lock", [this] { host().lockScreenManager()->lock(); }},
        {"dim", [this] { host().lockScreenManager()->dim(); }},
        {"home button", [this] { host().homeButton()->press(); }},
        {"raise to wake", [this] { host().liftToWakeManager()->observeTransition(2); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        showLockedWithBackdrop();
        EXPECT_EQ(provider()->disabledIdleTimerReasons(), held);
        EXPECT_EQ(faceIDPauses(), held);
        ending.end();
        EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
        EXPECT_TRUE(faceIDPauses().empty());
    }
}

TEST_F(IdleTimerHolds, WithoutTheBackdropOnlyTheIdleTimerIsHeld) {
    start();
    showLockedWithoutBackdrop();
    EXPECT_EQ(provider()->disabledIdleTimerReasons(), held);
    // Reads the request log and not the set, because an empty set could also mean a pause that was
    // taken and released.
    EXPECT_TRUE(host().lockScreenManager()->mesaRequests().empty());
    host().lockScreenManager()->dim();
    EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
    // The release still ends a pause that was never taken.
    EXPECT_EQ(host().lockScreenManager()->mesaRequests(),
              (std::vector<std::pair<bool, std::string>>{{false, "Vantorilex"}}));
}

TEST_F(IdleTimerHolds, UnlockedShowsTakeNoHoldYetTheirEndsRelease) {
    start(false);
    showUnlocked();
    EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
    // Counts removal calls, even those that find no reason to remove, so it can show that the end
    // released something never held.
    const int removals = provider()->reasonRemovals();
    host().lockScreenManager()->lock();
    EXPECT_EQ(provider()->reasonRemovals(), removals + 1);
    EXPECT_TRUE(faceIDPauses().empty());
}

TEST_F(IdleTimerHolds, TheAlwaysOnShowTakesNoHold) {
    start(true, settingsWith({{"alwayson", true}}));
    ASSERT_TRUE(window()->isShowing());
    EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
    // Zero additions proves that no hold was taken, where an empty set alone would also fit one
    // already released.
    EXPECT_EQ(provider()->reasonAdditions(), 0);
}

// Three providers, one from launch and two added, each hold their own reason. All three ask the
// one manager for a pause under the same name, so the log has three entries while the set has one.
TEST_F(IdleTimerHolds, EachProviderHoldsOnItselfAndEachPausesTheOneManager) {
    start();
    auto manager = host().lockScreenManager();
    manager->addIdleTimerProvider();
    manager->addIdleTimerProvider();
    showLockedWithBackdrop();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(provider(i)->disabledIdleTimerReasons(), held) << i;
    EXPECT_EQ(manager->mesaRequests(), (std::vector<std::pair<bool, std::string>>(3, {true, "Vantorilex"})));
    manager->dim();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(provider(i)->disabledIdleTimerReasons().empty()) << i;
    EXPECT_TRUE(faceIDPauses().empty());
}

TEST_F(IdleTimerHolds, ABackdropLeftByTheTimerNoLongerHoldsTheLockScreen) {
    start(true, settingsWith({{"loops", 1}}));
    showLockedWithBackdrop();
    // The screen must be on, or idleTimerExpired() would return false for a dark screen and prove
    // nothing about the hold.
    host().backlightController()->setScreenIsOn(true);
    EXPECT_FALSE(host().lockScreenManager()->idleTimerExpired()); // held: no dimming
    advance(window()->animationView()->animationDuration() + 0.01);
    ASSERT_TRUE(window()->isBlackoutShowing());
    EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
    EXPECT_TRUE(faceIDPauses().empty()); // face ID scans while the backdrop still shows
    EXPECT_TRUE(host().lockScreenManager()->idleTimerExpired()); // the lock screen dims again
    EXPECT_FALSE(window()->isBlackoutShowing());                 // and the dim clears the backdrop
}

// A clear posts twice, once with the cell and once with the window, and the provider answers each
// with a removal.
TEST_F(IdleTimerHolds, ACellClearReleasesTwice) {
    start();
    showLockedWithBackdrop();
    const int removals = provider()->reasonRemovals();
    std::make_shared<NCNotificationListCell>()->pressClearButton();
    EXPECT_EQ(provider()->reasonRemovals(), removals + 2);
    EXPECT_TRUE(faceIDPauses().empty());
}

TEST_F(IdleTimerHolds, AHostMethodOfTheSameNameAnswersInsteadOfOurs) {
    host();
    int hostCalls = 0;
    // Put in place before start() installs the hooks, so the name is already taken by then. The
    // host's method then runs when the show begins, and neither hold is taken.
    SBDashBoardIdleTimerProvider::objcClass()->replaceMethod(
        "disableIdleTimer", runtime::Imp::of([&hostCalls](const id&) { ++hostCalls; }));
    start();
    showLockedWithBackdrop();
    EXPECT_EQ(hostCalls, 1);
    EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
    EXPECT_TRUE(faceIDPauses().empty());
    host().lockScreenManager()->dim(); // our enableIdleTimer still releases
    EXPECT_EQ(provider()->reasonRemovals(), 1);
}

// The replaced initialiser goes in before installTweak, so the hook gets the null result. It must
// pass that on and add no observer for it.
TEST_F(IdleTimerHolds, AHostInitialiserThatGivesNoObjectRegistersNothing) {
    host();
    SBDashBoardIdleTimerProvider::objcClass()->replaceMethod(
        "initWithDelegate:", runtime::Imp::of([](const id&, const id&) { return id{}; }));
    installTweak();
    const std::size_t observers = NotificationCenter::defaultCenter().observerCount();
    EXPECT_FALSE(host().lockScreenManager()->addIdleTimerProvider());
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observers);
}

TEST_F(IdleTimerHolds, AHostInitialiserThatGivesAnotherObjectHasThatOneRegistered) {
    host();
    auto replacement = std::make_shared<SBDashBoardIdleTimerProvider>();
    std::shared_ptr<SBDashBoardIdleTimerProvider> receiver;
    SBDashBoardIdleTimerProvider::objcClass()->replaceMethod(
        "initWithDelegate:", runtime::Imp::of([&](const id& self, const id&) -> id {
            // Keeps the original object alive after it was swapped out, so the test can check that
            // it was not registered.
            receiver = std::static_pointer_cast<SBDashBoardIdleTimerProvider>(self);
            return replacement;
        }));
    start();
    EXPECT_EQ(provider(), replacement);
    showLockedWithoutBackdrop();
    EXPECT_EQ(replacement->disabledIdleTimerReasons(), held);
    ASSERT_TRUE(receiver);
    EXPECT_TRUE(receiver->disabledIdleTimerReasons().empty());
}

TEST_F(IdleTimerHolds, AProviderThatIsGoneIsNeverCalled) {
    start();
    auto manager = host().lockScreenManager();
    auto& center = NotificationCenter::defaultCenter();
    const std::size_t observers = center.observerCount();
    // Held weakly so that the manager has the only lasting reference and removal destroys the
    // provider. Each provider adds two observers, and both must be gone with it.
    std::weak_ptr<runtime::Object> extra = manager->addIdleTimerProvider();
    EXPECT_EQ(center.observerCount(), observers + 2);
    manager->removeIdleTimerProvider(extra.lock());
    ASSERT_TRUE(extra.expired());
    EXPECT_EQ(center.observerCount(), observers);
    showLockedWithBackdrop(); // reaches only the provider still alive
    EXPECT_EQ(provider()->disabledIdleTimerReasons(), held);
}

TEST_F(IdleTimerHolds, AnObjectInitialisedTwiceHearsEachNotificationOnce) {
    start();
    const id first = provider();
    runtime::send<id>(first, "initWithDelegate:", id(host().lockScreenManager()));
    showLockedWithBackdrop();
    // A set would hide a second registration, since the same reason twice is still one entry; the
    // count of additions would show 2.
    EXPECT_EQ(provider()->reasonAdditions(), 1);
}

TEST_F(IdleTimerHolds, BeforeLaunchOnlyTheIdleTimerIsHeld) {
    installTweak();
    auto manager = host().lockScreenManager();
    auto early = std::static_pointer_cast<SBDashBoardIdleTimerProvider>(manager->addIdleTimerProvider());
    // Posted by hand because nothing has launched. With no window there is no backdrop, and so no
    // reason to pause face ID.
    NotificationCenter::defaultCenter().post("vantorilexBegan");
    EXPECT_EQ(early->disabledIdleTimerReasons(), held);
    EXPECT_TRUE(manager->mesaDisabledReasons().empty());
}

// The class is absent only from the runtime lookup; the C++ manager still exists and can show that
// no request reached it.
TEST_F(IdleTimerHolds, WithoutTheLockScreenManagerClassTheIdleTimerPartStillWorks) {
    HostProfile profile;
    profile.missingClasses = {"SBLockScreenManager"};
    installTweak(profile);
    start();
    showLockedWithBackdrop();
    EXPECT_EQ(provider()->disabledIdleTimerReasons(), held);
    EXPECT_TRUE(host().lockScreenManager()->mesaRequests().empty());
}

// With no provider class to hook, the backdrop still comes up and the home button still clears it,
// so one absent class must not stop the rest.
TEST_F(IdleTimerHolds, WithoutTheProviderClassNoHoldIsTaken) {
    HostProfile profile;
    profile.missingClasses = {"SBDashBoardIdleTimerProvider"};
    installTweak(profile);
    start();
    showLockedWithBackdrop();
    EXPECT_TRUE(provider()->disabledIdleTimerReasons().empty());
    host().homeButton()->press(); // the other rows still act
    EXPECT_FALSE(window()->isBlackoutShowing());
}
