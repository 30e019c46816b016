#include "host/springboard/BBServer.h"
#include "host/springboard/SpringBoard.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/HookFixture.h"

using runtime::getClass;

namespace {

class InstallHooks : public testing_support::HookFixture {};

// A system without one class: every row of the other classes still takes effect. Each case runs in
// a process of its own, since a class left out stays out.
class InstallHooksWithoutClass : public testing_support::HookFixture,
                                 public ::testing::WithParamInterface<const char*> {};

bool launchIsReplaced() {
    return static_cast<bool>(HookState::shared().original.applicationDidFinishLaunching);
}
bool bulletinRowsInEffect() {
    const SavedImplementations& original = HookState::shared().original;
    return original.publishBulletinDestinationsAlwaysToLockScreen && original.publishBulletinDestinations &&
           BBServer::objcClass()->hasOwnMethod("receivedNotification:");
}

} // namespace

TEST_F(InstallHooks, InstallsEveryRowAndCreatesNothingElse) {
    installTweak();
    EXPECT_TRUE(launchIsReplaced());
    EXPECT_TRUE(bulletinRowsInEffect());
    EXPECT_EQ(BBServer::objcClass()->typesOf("receivedNotification:"), "v@:@");
    EXPECT_FALSE(window());
    EXPECT_FALSE(state().springboard);
    EXPECT_FALSE(foundation::PhoneFileSystem::fileExists(EWindow::settingsPath()));
    EXPECT_FALSE(state().hasUnlocked.load());
}

TEST_P(InstallHooksWithoutClass, LeavesOnlyThatClassesRowsOut) {
    const std::string missing = GetParam();
    HostProfile profile;
    profile.missingClasses = {missing};
    installTweak(profile);
    EXPECT_EQ(launchIsReplaced(), missing != "SpringBoard");
    EXPECT_EQ(bulletinRowsInEffect(), missing != "BBServer");
    launch();
    EXPECT_TRUE(host().application()->hasFinishedLaunching());
    EXPECT_EQ(static_cast<bool>(window()), missing != "SpringBoard");
}

INSTANTIATE_TEST_SUITE_P(Classes, InstallHooksWithoutClass,
                         ::testing::Values("SBDashBoardIdleTimerProvider", "SpringBoard", "BBServer",
                                           "SBHomeScreenViewController", "NCNotificationListCell",
                                           "SBLockScreenManager"));

TEST_F(InstallHooks, AMethodTheClassLacksLeavesOnlyItsRowOut) {
    HostProfile profile;
    profile.missingMethods = {{"BBServer", "publishBulletin:destinations:alwaysToLockScreen:"}};
    installTweak(profile);
    EXPECT_FALSE(state().original.publishBulletinDestinationsAlwaysToLockScreen);
    EXPECT_TRUE(state().original.publishBulletinDestinations);
    EXPECT_TRUE(BBServer::objcClass()->hasOwnMethod("receivedNotification:"));
    EXPECT_TRUE(launchIsReplaced());
}
