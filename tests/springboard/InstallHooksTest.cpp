/*
 * Installs the hooks on simulated systems that differ in version, classes and methods, and checks
 * which hooks are then in place. One table lists the hooks; each test installs under a
 * HostProfile, walks the table and compares whether a row took effect with a condition on its
 * class name or selector. The slots belong to the process-wide HookState, so a row can be judged
 * only after installTweak has run.
 */
#include "host/springboard/BBServer.h"
#include "host/springboard/SBDashBoardIdleTimerProvider.h"
#include "host/springboard/SpringBoard.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/HookFixture.h"

#include <string>
#include <vector>

namespace {

// The rows of the installation, and how to tell that each took effect: a filled slot for a
// replacement, the method on the class for an addition.
struct Row {
    // Compared with the name of the class a test leaves out, so it must be spelled exactly as in
    // the suite's parameter list.
    std::string className;
    std::string selector;
    // Points into the shared HookState, so it shows what the slot holds when inEffect reads it,
    // not when the table was built. Null for an added method.
    const runtime::Imp* slot; // replaced
    // Used only when slot is null, and must then be a real class, because inEffect dereferences it
    // without a check.
    runtime::Class* addedTo;  // added
};

// The table holds both lift-to-wake selectors although one system has just one of them, so each
// test excludes the other through absentLiftToWake.
std::vector<Row> rows() {
    // Has to be a reference: the rows keep addresses of its members, which would dangle after the
    // return if this were a local copy.
    const SavedImplementations& o = HookState::shared().original;
    runtime::Class* server = BBServer::objcClass();
    runtime::Class* provider = SBDashBoardIdleTimerProvider::objcClass();
    return {
        {"SBHomeScreenViewController", "viewDidAppear:", &o.viewDidAppear, nullptr},
        {"SpringBoard", "applicationDidFinishLaunching:", &o.applicationDidFinishLaunching, nullptr},
        {"SpringBoard", "_simulateHomeButtonPress", &o.simulateHomeButtonPress, nullptr},
        {"SpringBoard", "_simulateHomeButtonPressWithCompletion:", &o.simulateHomeButtonPressWithCompletion,
         nullptr},
        {"SpringBoard", "_handleMenuButtonEvent", &o.handleMenuButtonEvent, nullptr},
        {"SBHomeHardwareButton", "singlePressUp:", &o.singlePressUp, nullptr},
        {"SBLockScreenManager", "_finishUIUnlockFromSource:withOptions:", &o.finishUIUnlockFromSource,
         nullptr},
        {"SBLockScreenManager", "_setUILocked:", &o.setUILocked, nullptr},
        {"SBLockScreenManager", "_lockScreenDimmed:", &o.lockScreenDimmed, nullptr},
        {"SBLiftToWakeManager",
         "liftToWakeController:didObserveTransition:", &o.liftToWakeControllerDidObserveTransition, nullptr},
        {"SBLiftToWakeManager", "liftToWakeController:didObserveTransition:deviceOrientation:",
         &o.liftToWakeControllerDidObserveTransitionDeviceOrientation, nullptr},
        {"SBLiftToWakeManager", "handleEvent:", &o.handleEvent, nullptr},
        {"DNDState", "isActive", &o.isActive, nullptr},
        {"BBServer", "publishBulletin:destinations:alwaysToLockScreen:",
         &o.publishBulletinDestinationsAlwaysToLockScreen, nullptr},
        {"BBServer", "publishBulletin:destinations:", &o.publishBulletinDestinations, nullptr},
        {"BBServer", "receivedNotification:", nullptr, server},
        {"NCNotificationOptions", "canTurnOnDisplay", &o.canTurnOnDisplay, nullptr},
        {"SBDashBoardIdleTimerProvider", "initWithDelegate:", &o.initWithDelegate, nullptr},
        {"SBDashBoardIdleTimerProvider", "disableIdleTimer", nullptr, provider},
        {"SBDashBoardIdleTimerProvider", "enableIdleTimer", nullptr, provider},
        {"NCNotificationListCell", "cellClearButtonPressed:", &o.cellClearButtonPressed, nullptr},
    };
}

// A row with a slot is judged by the slot alone. The class is asked only for added methods, which
// have no original to save.
bool inEffect(const Row& row) {
    return row.slot ? static_cast<bool>(*row.slot) : row.addedTo->hasOwnMethod(row.selector);
}

// The lift-to-wake variant a system of this version does not have.
std::string absentLiftToWake(int systemVersion) {
    // The boundary is 13 itself: 13 gives the selector without deviceOrientation as absent, 12
    // gives the one with it.
    return systemVersion >= 13 ? "liftToWakeController:didObserveTransition:"
                               : "liftToWakeController:didObserveTransition:deviceOrientation:";
}

class InstallHooks : public testing_support::HookFixture {};

// A system without one class: every row of the other classes still takes effect. Each case runs in
// a process of its own, since a class left out stays out.
class InstallHooksWithoutClass : public testing_support::HookFixture,
                                 public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_F(InstallHooks, InstallsEveryRowTheSystemHasAndCreatesNothingElse) {
    installTweak();
    // Comparing two booleans checks both directions: a row that should be out but took effect
    // fails just like one that is missing. The default profile counts as version 13 here.
    for (const Row& row : rows())
        EXPECT_EQ(inEffect(row), row.selector != absentLiftToWake(13)) << row.selector;
    // Runtime type encodings: v is a void return, @ the receiver, : the selector, and a further @
    // one object argument. The two idle timer methods take no argument, so theirs end at the
    // colon.
    EXPECT_EQ(BBServer::objcClass()->typesOf("receivedNotification:"), "v@:@");
    EXPECT_EQ(SBDashBoardIdleTimerProvider::objcClass()->typesOf("disableIdleTimer"), "v@:");
    EXPECT_EQ(SBDashBoardIdleTimerProvider::objcClass()->typesOf("enableIdleTimer"), "v@:");
    // Nothing has been launched yet, so installation alone must leave no window, no application
    // reference, no settings file and no unlocked flag.
    EXPECT_FALSE(window());
    EXPECT_FALSE(state().springboard);
    EXPECT_FALSE(foundation::PhoneFileSystem::fileExists(EWindow::settingsPath()));
    EXPECT_FALSE(state().hasUnlocked.load());
}

TEST_F(InstallHooks, AnEarlierSystemGetsTheOtherLiftToWakeRow) {
    HostProfile profile;
    profile.systemVersion = 12;
    installTweak(profile);
    for (const Row& row : rows())
        EXPECT_EQ(inEffect(row), row.selector != absentLiftToWake(12)) << row.selector;
}

TEST_P(InstallHooksWithoutClass, LeavesOnlyThatClassesRowsOut) {
    const std::string missing = GetParam();
    HostProfile profile;
    profile.missingClasses = {missing};
    installTweak(profile);
    // Without BBServer, for example, its two replaced rows and its added receivedNotification:
    // must be out, along with the absent lift-to-wake row, and the rest in effect.
    for (const Row& row : rows())
        EXPECT_EQ(inEffect(row), row.className != missing && row.selector != absentLiftToWake(13))
            << row.selector;
    // The host must still finish launching with a class's hooks left out. A window exists in every
    // case but the one without SpringBoard, the class whose launch method the table hooks.
    launch();
    EXPECT_TRUE(host().application()->hasFinishedLaunching());
    EXPECT_EQ(static_cast<bool>(window()), missing != "SpringBoard");
}

// These ten names cover each class in rows(). A class added to the table needs its name here too,
// or its absence goes untested.
INSTANTIATE_TEST_SUITE_P(Classes, InstallHooksWithoutClass,
                         ::testing::Values("SBDashBoardIdleTimerProvider", "SpringBoard", "BBServer",
                                           "SBHomeHardwareButton", "SBLockScreenManager",
                                           "SBLiftToWakeManager", "DNDState", "NCNotificationOptions",
                                           "NCNotificationListCell", "SBHomeScreenViewController"));

TEST_F(InstallHooks, AMethodTheClassLacksLeavesOnlyItsRowOut) {
    HostProfile profile;
    // The selector is matched as a whole, so publishBulletin:destinations:, which is a prefix of
    // the missing one, must still be in effect.
    profile.missingMethods = {{"BBServer", "publishBulletin:destinations:alwaysToLockScreen:"}};
    installTweak(profile);
    for (const Row& row : rows())
        EXPECT_EQ(inEffect(row), row.selector != "publishBulletin:destinations:alwaysToLockScreen:" &&
                                     row.selector != absentLiftToWake(13))
            << row.selector;
}
