/*
 * Launches the simulated host with different settings files in place and checks the file, the
 * settings held in HookState, the window and the grace period. A test prepares the file before
 * launch(), since the settings are taken up there, and then moves the virtual clock to see what
 * follows. launch() installs the hooks itself when a test has not done so already.
 */
#include "Vantorilex/LaunchHooks.h"

#include "host/springboard/SpringBoard.h"
#include "platform/dispatch/PerformRequests.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "tests/support/HookFixture.h"

#include <fstream>
#include <iterator>

using foundation::PhoneFileSystem;
using foundation::PropertyList;
using foundation::Value;

namespace {

// Reads the raw bytes so that a rewrite with equal values but other formatting would still show. A
// file that does not exist gives an empty string, the same as an empty file.
std::string settingsBytes() {
    std::ifstream in(PhoneFileSystem::resolve(EWindow::settingsPath()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before
// launch() reads them. It creates no folder and reports no failure.
void putSettingsBytes(const std::string& bytes) {
    std::ofstream(PhoneFileSystem::resolve(EWindow::settingsPath()), std::ios::binary) << bytes;
}

class Launch : public testing_support::HookFixture {};

struct ExistingFile {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of a dump of the struct.
void PrintTo(const ExistingFile& file, std::ostream* out) {
    *out << file.name;
}

class LaunchWithExistingSettings : public testing_support::HookFixture,
                                   public ::testing::WithParamInterface<ExistingFile> {};

} // namespace

TEST_F(Launch, FirstLaunchWritesExactlyTheSixKeysAndCreatesTheWindow) {
    launch();
    const Value settings = PropertyList::read(EWindow::settingsPath());
    ASSERT_TRUE(settings.isDictionary());
    // Compares the whole list, order included, so a seventh key fails as surely as a missing one.
    EXPECT_EQ(settings.allKeys(),
              (std::vector<std::string>{"animation", "hasBeenLaunchedBefore", "lsblackout", "lsenabled",
                                        "sbenabled", "showNotificationAfterAnimation"}));
    for (const char* key :
         {"hasBeenLaunchedBefore", "lsblackout", "lsenabled", "sbenabled", "showNotificationAfterAnimation"})
        EXPECT_EQ(settings[key], Value(true)) << key;
    EXPECT_EQ(settings["animation"], Value("[responsive] particles"));
    EXPECT_NE(settingsBytes().find("<plist"), std::string::npos); // written as XML

    EXPECT_TRUE(host().application()->hasFinishedLaunching()); // the host's launch ran
    EXPECT_EQ(state().springboard, runtime::id(host().application()));
    EXPECT_EQ(state().settings, settings);
    ASSERT_TRUE(window());
    EXPECT_EQ(window(), EWindow::sharedWindow());
    EXPECT_FALSE(window()->isShowing()); // alwayson is absent
}

// Defaults are written only when there is no file. One that is empty or unreadable counts as
// existing, and the OneKey case keeps its single false value without gaining the other five keys.
TEST_P(LaunchWithExistingSettings, LeavesTheFileUntouched) {
    installTweak();
    putSettingsBytes(GetParam().bytes);
    launch();
    EXPECT_EQ(settingsBytes(), GetParam().bytes);
    EXPECT_EQ(state().settings, PropertyList::readDictionary(EWindow::settingsPath()));
}

// The last argument builds the test names from the name field, so each name must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, LaunchWithExistingSettings,
    ::testing::Values(ExistingFile{"Empty", ""}, ExistingFile{"Unreadable", "not a plist"},
                      ExistingFile{"EmptyDictionary", *PropertyList::xml(Value::dictionary())},
                      ExistingFile{"OneKey", *PropertyList::xml(Value::dictionary({{"sbenabled", false}}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launch, ASettingsFileThatCannotBeCreatedLeavesEveryKeyAbsent) {
    // The preferences folder is a file, so nothing can be written there.
    const std::string folder = PhoneFileSystem::resolve("/var/mobile/Library/Preferences");
    installTweak();
    // The directory has to go first, with its contents, because a stream cannot open a path that
    // is a directory.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way";
    launch();
    EXPECT_FALSE(PhoneFileSystem::isDirectory("/var/mobile/Library/Preferences"));
    // Nil rather than an empty dictionary: the defaults are not kept in memory when they could not
    // be written.
    EXPECT_TRUE(state().settings.isNil());
    EXPECT_TRUE(window()); // the window plays the fallback entry
}

TEST_F(Launch, TheGraceStepOpensTheRoadFiveSecondsAfterLaunch) {
    advance(2); // launch need not happen at time 0
    launch();
    EXPECT_FALSE(state().hasUnlocked.load());
    advance(4.999);
    // The clock reads 6.999 here. A deadline counted from time 0 would have passed at 5, so a
    // false flag shows that the period starts at launch.
    EXPECT_FALSE(state().hasUnlocked.load());
    advance(0.001);
    EXPECT_TRUE(state().hasUnlocked.load());
}

TEST_F(Launch, AlwaysOnShowsAtLaunchWithoutBackdropOrEnd) {
    // Written before launch, so the file exists and the defaults, which have no alwayson key, do
    // not take its place.
    writeSettings(Value::dictionary({{"alwayson", true}, {"animation", "[responsive] particles"}}));
    launch();
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->isShowing()); // before any notification could be judged
    EXPECT_FALSE(window()->isBlackoutShowing());
    // No pending request means nothing is scheduled to end the show. The 60 seconds that follow
    // check the same by outcome.
    EXPECT_FALSE(dispatch::PerformRequests::main().deadlineOf(window(), "timerDidFinish"));
    advance(60);
    EXPECT_TRUE(window()->isShowing());
}

TEST_F(Launch, AlwaysOnSetLaterStartsNothingUntilTheNextLaunch) {
    writeSettings(Value::dictionary({{"animation", "[responsive] particles"}}));
    launch();
    writeSettings(Value::dictionary({{"alwayson", true}, {"animation", "[responsive] particles"}}));
    // Ten seconds also covers the five-second grace step, so that step does not pick up the new
    // value either.
    advance(10);
    EXPECT_FALSE(window()->isShowing());
}
