/*
 * Exercises the simulated host by itself, with no hooks installed, so that the other tests can
 * rely on its behaviour. Calls go in either through the C++ accessors of host() or by class and
 * selector name through the runtime, and both must reach the same objects. Lock state, backlight,
 * home screen and idle timer are linked, so many tests act on one object and read the result from
 * another.
 */
#include "host/springboard/DNDState.h"
#include "host/springboard/NCNotificationListCell.h"
#include "host/springboard/NCNotificationOptions.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBDashBoardIdleTimerProvider.h"
#include "host/springboard/SBHomeHardwareButton.h"
#include "host/springboard/SBHomeScreenViewController.h"
#include "host/springboard/SBLiftToWakeManager.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Device.h"
#include "tests/support/SpringBoardFixture.h"

#include <thread>

using runtime::getClass;
using runtime::id;
using runtime::send;
using runtime::sendClass;

namespace {

class HostClasses : public testing_support::SpringBoardFixture {};

} // namespace

TEST_F(HostClasses, EveryClassIsFoundByItsName) {
    // Called only for its effect: the host has to be up before its classes can be looked up by
    // name.
    host();
    for (const char* name : {"SpringBoard", "SBHomeScreenViewController", "SBHomeHardwareButton",
                             "SBLockScreenManager", "SBLiftToWakeManager", "DNDState", "BBServer",
                             "BBBulletin", "BBSectionInfo", "SBBacklightController", "NCNotificationOptions",
                             "SBDashBoardIdleTimerProvider", "NCNotificationListCell", "SBIconController",
                             "SBIconModel", "SBApplicationController", "SBApplication", "SBApplicationIcon"})
        EXPECT_NE(getClass(name), nullptr) << name;
    EXPECT_TRUE(getClass("SpringBoard")->isSubclassOf(ui::Application::objcClass()));
    EXPECT_EQ(ui::Application::shared(), host().application());
    // The shared instance must be the very object the accessor returns, or state set through one
    // route would not be seen through the other.
    EXPECT_EQ(sendClass<id>(getClass("SBLockScreenManager"), "sharedInstance"), host().lockScreenManager());
    EXPECT_EQ(sendClass<id>(getClass("SBBacklightController"), "sharedInstance"),
              host().backlightController());
}

// The profile is filled in before startHost, which builds the host from it. Leaving out one method
// must not disturb its neighbours on the same class, hence the check on _simulateHomeButtonPress.
TEST_F(HostClasses, AProfileLeavesOutClassesAndMethodsAndSetsTheVersion) {
    HostProfile profile;
    profile.systemVersion = 12;
    profile.missingClasses = {"SBDashBoardIdleTimerProvider", "SBIconController"};
    profile.missingMethods = {{"SpringBoard", "_handleMenuButtonEvent"}};
    startHost(profile);
    EXPECT_EQ(getClass("SBDashBoardIdleTimerProvider"), nullptr);
    EXPECT_EQ(getClass("SBIconController"), nullptr);
    EXPECT_NE(getClass("SBLockScreenManager"), nullptr);
    EXPECT_EQ(ui::Device::current().systemMajorVersion(), 12);
    EXPECT_FALSE(getClass("SpringBoard")->respondsTo("_handleMenuButtonEvent"));
    EXPECT_TRUE(getClass("SpringBoard")->respondsTo("_simulateHomeButtonPress"));
    // Before 13, lift to wake reports without the orientation.
    runtime::Class* liftToWake = getClass("SBLiftToWakeManager");
    EXPECT_TRUE(liftToWake->respondsTo("liftToWakeController:didObserveTransition:"));
    EXPECT_FALSE(liftToWake->respondsTo("liftToWakeController:didObserveTransition:deviceOrientation:"));
    host().liftToWakeManager()->observeTransition(2);
    EXPECT_EQ(host().liftToWakeManager()->observedTransitions(), std::vector<std::int64_t>{2});
}

// The second launch must change nothing, so there is one provider and not two. The home screen
// appears only with the unlock, taking its count from 0 to 1.
TEST_F(HostClasses, LaunchingOnceMakesTheIdleTimerProviderAndShowsTheHomeScreenOnlyWhenUnlocked) {
    host().launch();
    host().launch();
    EXPECT_TRUE(host().application()->hasFinishedLaunching());
    EXPECT_EQ(host().lockScreenManager()->idleTimerProviders().size(), 1u);
    EXPECT_EQ(host().homeScreen()->appearances(), 0); // the phone starts locked
    EXPECT_TRUE(host().lockScreenManager()->unlock());
    EXPECT_EQ(host().homeScreen()->appearances(), 1);
}

TEST_F(HostClasses, LockUnlockAndDimMoveTheLockStateAndTheBacklight) {
    auto manager = host().lockScreenManager();
    auto backlight = host().backlightController();
    const id application = host().application();
    EXPECT_TRUE(send<bool>(application, "isLocked"));
    EXPECT_FALSE(backlight->screenIsOn());

    EXPECT_TRUE(manager->unlock());
    EXPECT_FALSE(send<bool>(application, "isLocked"));
    EXPECT_TRUE(backlight->screenIsOn());
    // A refused unlock returns false and is not counted, so unlocks() stays at 1.
    EXPECT_FALSE(manager->unlock()); // nothing left to unlock
    EXPECT_EQ(manager->unlocks(), 1);

    manager->lock();
    EXPECT_TRUE(send<bool>(application, "isLocked"));
    EXPECT_FALSE(backlight->screenIsOn());

    // An empty completion is accepted, and the screen comes on without going through unlock().
    send(application, "_turnScreenOnOnDashBoardWithCompletion:", std::function<void()>{});
    EXPECT_TRUE(backlight->screenIsOn());
    EXPECT_EQ(host().application()->screenWakes(), 1);
    manager->dim();
    EXPECT_FALSE(backlight->screenIsOn());
    EXPECT_EQ(manager->dims(), 1);
}

// The main thread is blocked in join() while the other thread asks, so the answer cannot depend on
// work queued for the main thread. The join also makes the plain bool fine to read afterwards.
// Each expected value differs from what answered held before, which proves the call wrote it.
TEST_F(HostClasses, IsLockedAnswersFromAnotherThread) {
    const id application = host().application();
    bool answered = false;
    std::thread([&] { answered = send<bool>(application, "isLocked"); }).join();
    EXPECT_TRUE(answered);
    host().lockScreenManager()->unlock();
    std::thread([&] { answered = send<bool>(application, "isLocked"); }).join();
    EXPECT_FALSE(answered);
}

TEST_F(HostClasses, ScreenWakeCallsItsCompletion) {
    int completions = 0;
    send(host().application(),
         "_turnScreenOnOnDashBoardWithCompletion:", std::function<void()>([&] { ++completions; }));
    // Already 1 as soon as send returns, so the completion runs within the call and needs no clock
    // step.
    EXPECT_EQ(completions, 1);
}

// Follows the count through both routes: the hardware press gives one menu button event and the
// three simulated presses bring it to 4. Only one of those three carries a real completion, and
// the null one still counts as a press.
TEST_F(HostClasses, HomeButtonPressesReachTheMenuButtonHandling) {
    auto application = host().application();
    host().homeButton()->press();
    EXPECT_EQ(host().homeButton()->singlePresses(), 1);
    EXPECT_EQ(application->menuButtonEvents(), 1);
    EXPECT_TRUE(host().backlightController()->screenIsOn());

    int completions = 0;
    application->simulateHomeButtonPress();
    application->simulateHomeButtonPress([&] { ++completions; });
    application->simulateHomeButtonPress(nullptr);
    EXPECT_EQ(application->simulatedHomeButtonPresses(), 3);
    EXPECT_EQ(application->menuButtonEvents(), 4);
    EXPECT_EQ(completions, 1);
    // Unlocked, a press brings the home screen back.
    host().lockScreenManager()->unlock();
    // Read after the unlock, because unlocking shows the home screen too and would otherwise be
    // counted as the work of the press.
    const int appearances = host().homeScreen()->appearances();
    host().homeButton()->press();
    EXPECT_EQ(host().homeScreen()->appearances(), appearances + 1);
}

// Adding A twice still needs only one removal, since reasons are kept by name and not counted.
// Face ID stays paused as long as one reason is left, here B.
TEST_F(HostClasses, FaceIDPauseReasonsAreASet) {
    const id manager = host().lockScreenManager();
    auto& reasons = host().lockScreenManager()->mesaDisabledReasons();
    send(manager, "_setMesaCoordinatorDisabled:forReason:", false, "A"); // not held: nothing
    send(manager, "_setMesaCoordinatorDisabled:forReason:", true, "A");
    send(manager, "_setMesaCoordinatorDisabled:forReason:", true, "A");
    send(manager, "_setMesaCoordinatorDisabled:forReason:", true, "B");
    EXPECT_EQ(reasons, (std::set<std::string>{"A", "B"}));
    send(manager, "_setMesaCoordinatorDisabled:forReason:", false, "A");
    EXPECT_EQ(reasons, std::set<std::string>{"B"});
    EXPECT_TRUE(host().lockScreenManager()->isMesaCoordinatorDisabled());
}

// Holds belong to the provider that took them, and the manager's timer is off while a provider has
// one. idleTimerExpired() tells whether it dimmed the screen: false while held, true once
// released, false again when already dark.
TEST_F(HostClasses, IdleTimerProvidersKeepTheLockScreenFromDimming) {
    auto manager = host().lockScreenManager();
    const id first = manager->addIdleTimerProvider();
    const id second = manager->addIdleTimerProvider();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(std::static_pointer_cast<SBDashBoardIdleTimerProvider>(first)->delegate(), id(manager));
    // The phone starts with a dark screen, and idleTimerExpired() returns false for that as well,
    // so the screen must be on for the check to prove the hold.
    host().backlightController()->setScreenIsOn(true);

    send(first, "addDisabledIdleTimerAssertionReason:", "Hold");
    send(first, "addDisabledIdleTimerAssertionReason:", "Hold");
    EXPECT_FALSE(manager->idleTimerExpired());
    EXPECT_TRUE(host().backlightController()->screenIsOn());

    send(second, "removeDisabledIdleTimerAssertionReason:", "Hold"); // another provider's: nothing
    EXPECT_TRUE(manager->isIdleTimerDisabled());
    send(first, "removeDisabledIdleTimerAssertionReason:", "Hold"); // one removal ends it
    EXPECT_FALSE(manager->isIdleTimerDisabled());
    EXPECT_TRUE(manager->idleTimerExpired());
    EXPECT_FALSE(host().backlightController()->screenIsOn());
    EXPECT_EQ(manager->dims(), 1);
    EXPECT_FALSE(manager->idleTimerExpired()); // already dark

    manager->removeIdleTimerProvider(first);
    EXPECT_EQ(manager->idleTimerProviders(), std::vector<id>{second});
}

// Every transition is recorded, but only the raised one, value 2, turns the screen on. Of the two
// deliveries just the one answered true counts as handled.
TEST_F(HostClasses, LiftToWakeAndItsEventAnswer) {
    auto manager = host().liftToWakeManager();
    manager->observeTransition(1);
    EXPECT_FALSE(host().backlightController()->screenIsOn());
    manager->observeTransition(SBLiftToWakeManager::transitionRaised);
    EXPECT_TRUE(host().backlightController()->screenIsOn());
    EXPECT_EQ(manager->observedTransitions(), (std::vector<std::int64_t>{1, 2}));

    EXPECT_FALSE(manager->deliverEvent());
    manager->setHandlesEvents(true);
    EXPECT_TRUE(manager->deliverEvent());
    EXPECT_EQ(manager->handledEvents(), 1);
}

TEST_F(HostClasses, SmallerObjectsAnswerTheirState) {
    host();
    auto dnd = host().dndState();
    EXPECT_FALSE(dnd->query());
    dnd->setActive(true);
    EXPECT_TRUE(dnd->query());
    // Both queries count, whatever they answered.
    EXPECT_EQ(dnd->queries(), 2);

    EXPECT_TRUE(send<bool>(std::make_shared<NCNotificationOptions>(), "canTurnOnDisplay"));
    EXPECT_FALSE(send<bool>(std::make_shared<NCNotificationOptions>(false), "canTurnOnDisplay"));

    auto cell = std::make_shared<NCNotificationListCell>();
    EXPECT_FALSE(cell->isCleared());
    cell->pressClearButton();
    EXPECT_TRUE(cell->isCleared());
}
