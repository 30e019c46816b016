/*
 * Follows bulletins from the server's publish through the installed tweak to its window, and
 * judges the outcome by log lines, request counters and the window's state. A bulletin has to get
 * past the grace period, the destinations, the sender and text checks and the settings before the
 * lock state decides which kind of show it gets. Most tests call start, change settings or host
 * state, publish, and then look at what was logged and shown. Settings written after launch take
 * effect with the next bulletin that gets far enough to read them.
 */
#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/DNDState.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "platform/dispatch/PerformRequests.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/HookFixture.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <utility>

using foundation::Value;
using runtime::id;

namespace {

constexpr const char* app = "com.example.chat";
// Logged before the lock state and its switch are looked at, so this line alone does not mean that
// the window was shown. The two lines after it tell the unlocked show from the locked one.
constexpr const char* showing = "[Tovik] showing...";
constexpr const char* unlockedAndSB = "[Tovik] unlocked & sb";
constexpr const char* lockedShowLine = "[Tovik] dnd haxx?!";
constexpr const char* wakeUp = "[Tovik] wake up!";

// The settings file: the responsive default animation, so that a show asks for the sender's icon.
Value settingsWith(std::initializer_list<std::pair<const std::string, Value>> entries) {
    Value settings = Value::dictionary(entries);
    // Set after the entries, so it replaces an "animation" that a caller passes in.
    settings.setObject("[responsive] particles", "animation");
    return settings;
}

class BulletinRoad : public testing_support::HookFixture {
  protected:
    // Brings the host to a running state past the grace period, with the settings already written
    // when it launches. The log is cleared last, so that lines from launching and locking do not
    // enter a test's counts.
    void start(const Value& settings, bool locked) {
        installTweak();
        installApp(app, 40, 160, 220);
        writeSettings(settings);
        launchPastGrace();
        setLocked(locked);
        clearLog();
    }
    void setLocked(bool locked) {
        if (locked)
            host().lockScreenManager()->lock();
        else
            host().lockScreenManager()->unlock();
    }
    // Sets the host's state and the tweak's own flag together, so a test does not depend on how a
    // change in the one reaches the other.
    void setDoNotDisturb(bool active) {
        host().dndState()->setActive(active);
        state().DNDEnabled = active;
    }
    // The end counts as armed while a delayed "timerDidFinish" for the window is pending on the
    // main queue; its deadline is not compared with anything.
    bool unlockedEndArmed() {
        return dispatch::PerformRequests::main().deadlineOf(window(), "timerDidFinish").has_value();
    }
    static std::shared_ptr<BBBulletin> message(const char* sectionID = app) {
        return bulletin(sectionID, "Anna", "Are you there?");
    }
};

} // namespace

TEST_F(BulletinRoad, DuringTheGracePeriodABulletinIsDroppedBeforeAnythingIsRead) {
    installTweak();
    installApp(app, 1, 2, 3);
    writeSettings(settingsWith({{"sbenabled", true}}));
    launch();
    setLocked(false);
    // Differs from what launch found, so a dropped bulletin that still read the settings would
    // show up as a change in state().settings.
    writeSettings(settingsWith({{"sbenabled", true}, {"showInDND", true}}));
    const Value settingsAtLaunch = state().settings;
    clearLog();
    // The two steps sit on either side of the limit: at 4.999 the bulletin is dropped, and 0.001
    // later, at 5, the next one passes.
    advance(4.999);
    publish(message());
    EXPECT_EQ(count(showing), 0);
    EXPECT_EQ(host().backlightController()->queries(), 0);
    EXPECT_EQ(host().bulletinServer()->sectionInfoRequests(), 0);
    EXPECT_EQ(state().settings, settingsAtLaunch);
    EXPECT_EQ(logLines().size(), 1u); // the publish line only

    advance(0.001);
    publish(message());
    EXPECT_EQ(count(showing), 1);
    EXPECT_EQ(host().bulletinServer()->sectionInfoRequests(), 1);
    EXPECT_TRUE(state().settings["showInDND"].boolValue());
}

TEST_F(BulletinRoad, DestinationsZeroEndsAfterTheHostInBothVariants) {
    start(settingsWith({{"sbenabled", true}}), false);
    auto server = host().bulletinServer();
    server->publish(message(), std::uint32_t{0}, true);
    server->publish(message(), std::uint64_t{0});
    settleBulletins();
    // The host has taken in both bulletins, yet not even the publish line is logged: with
    // destinations zero the tweak stops before logging, not only before showing.
    EXPECT_EQ(server->publishedBulletins().size(), 2u);
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(server->sectionInfoRequests(), 0);
    EXPECT_FALSE(window()->isShowing());
}

TEST_F(BulletinRoad, BothPublishVariantsLogTheBulletinAndDecide) {
    start(settingsWith({{"sbenabled", true}}), false);
    auto first = message();
    host().bulletinServer()->publish(first, std::uint32_t{BBServer::destinationAlert}, false);
    // An NSNull title is logged as <null> and a nil message as (null). With neither holding text,
    // no "showing..." line may follow this bulletin.
    host().bulletinServer()->publish(bulletin(app, Value::null(), Value()),
                                     std::uint64_t{BBServer::destinationAll});
    settleBulletins();
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{
                  "[Quillony] bulletin: <BBBulletin sectionID: com.example.chat; title: Anna; message: Are "
                  "you there?>",
                  showing, unlockedAndSB,
                  "[Quillony] bulletin: <BBBulletin sectionID: com.example.chat; title: <null>; message: "
                  "(null)>"}));
}

TEST_F(BulletinRoad, TheBulletinMustComeFromAnAppThatAllowsNotificationsAndSaySomething) {
    // Value() stands for nil and Value::null() for NSNull; both have to count as missing. One
    // usable text is enough, so a title without a message passes, as does a message without a
    // title.
    struct Case {
        const char* name;
        Value sectionID;
        Value title;
        Value message;
        bool passes;
    };
    const Case cases[] = {
        {"sectionID NSNull", Value::null(), "Hi", "There", false},
        {"sectionID nil", Value(), "Hi", "There", false},
        {"sectionID empty", "", "Hi", "There", false},
        {"sectionID not a string", 42, "Hi", "There", false},
        {"app not installed", "com.example.unknown", "Hi", "There", false},
        {"notifications turned off", "com.example.muted", "Hi", "There", false},
        {"title empty, message nil", app, "", Value(), false},
        {"title and message NSNull", app, Value::null(), Value::null(), false},
        {"title NSNull, message given", app, Value::null(), "There", true},
        {"title only", app, "Hi", Value(), true},
        {"message only", app, Value(), "There", true},
    };
    start(settingsWith({{"sbenabled", true}}), false);
    // Installed but with notifications off, so this case fails on the permission and not because
    // the app is unknown.
    installApp("com.example.muted", 9, 9, 9, false);
    installApp("", 9, 9, 9, true); // even a section that allows notifications needs a name
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        publish(bulletin(c.sectionID, c.title, c.message));
        // The device is unlocked and sbenabled is on, so a bulletin that passes the checks logs
        // both lines and one that fails logs neither.
        EXPECT_EQ(count(showing), c.passes ? 1 : 0);
        EXPECT_EQ(count(unlockedAndSB), c.passes ? 1 : 0);
    }
}

TEST_F(BulletinRoad, TheDisplayStateIsRecordedEvenForADroppedBulletin) {
    start(settingsWith({{"sbenabled", true}}), true);
    host().backlightController()->setScreenIsOn(true);
    // The NSNull section makes sure that the bulletin is dropped, so the display state must be
    // recorded before the sender is checked. Trying on and then off keeps a leftover value from
    // passing for a fresh one.
    publish(bulletin(Value::null(), "Hi", "There"));
    EXPECT_TRUE(state().isScreenOn.load());
    host().backlightController()->setScreenIsOn(false);
    publish(bulletin(Value::null(), "Hi", "There"));
    EXPECT_FALSE(state().isScreenOn.load());
}

TEST_F(BulletinRoad, AlwaysOnDropsTheBulletinOnceTheSettingsAreRead) {
    start(settingsWith({{"sbenabled", true}, {"lsenabled", true}}), false);
    // Written after launch, so finding alwayson in the state below shows that this very bulletin
    // had the settings read again before it was stopped.
    writeSettings(settingsWith({{"sbenabled", true}, {"alwayson", true}}));
    publish(message());
    EXPECT_EQ(count(showing), 0);
    EXPECT_TRUE(state().settings["alwayson"].boolValue()); // read, then stopped
    EXPECT_FALSE(window()->isShowing());
}

TEST_F(BulletinRoad, UnlockedShowsWithoutBackdropAndTheUnlockedEndRule) {
    // lsblackout is on, yet an unlocked show has to ignore it.
    start(settingsWith({{"sbenabled", true}, {"lsblackout", true}}), false);
    window()->showWithBlackout(true, std::nullopt, false); // a backdrop left from the lock screen
    publish(message());
    EXPECT_EQ(count(showing), 1);
    EXPECT_EQ(count(unlockedAndSB), 1);
    EXPECT_EQ(count(lockedShowLine), 0);
    EXPECT_TRUE(window()->isShowing());
    EXPECT_FALSE(window()->isBlackoutShowing()); // taken down at once
    EXPECT_TRUE(unlockedEndArmed());

    // With sbenabled gone, lsenabled must not let an unlocked device show anything.
    writeSettings(settingsWith({{"lsenabled", true}}));
    clearLog();
    publish(message());
    EXPECT_EQ(logLines().size(), 2u); // the publish line and "showing..."; sbenabled is off
}

TEST_F(BulletinRoad, LockedShowsFollowTheDisplayTheBackdropAndDoNotDisturb) {
    // backdropUp tells whether a backdrop is put up before the bulletin arrives; blackout is what
    // must be there afterwards. The last two cases differ only in backdropUp: a lit display gets
    // neither backdrop nor wake, while one lit under a backdrop is treated like a dark one and
    // gets both. A wake also needs showInDND and do not disturb together.
    struct Case {
        const char* name;
        bool lsenabled;
        bool lsblackout;
        bool showInDND;
        bool doNotDisturb;
        bool backlightOn;
        bool backdropUp;
        bool shows;
        bool blackout;
        bool wakes;
    };
    const Case cases[] = {
        {"lsenabled off", false, true, true, true, false, false, false, false, false},
        {"dark, backdrop asked", true, true, false, false, false, false, true, true, false},
        {"dark, no backdrop asked", true, false, false, false, false, false, true, false, false},
        {"dark, do not disturb, showInDND", true, true, true, true, false, false, true, true, true},
        {"dark, do not disturb, showInDND, no backdrop", true, false, true, true, false, false, true, false,
         true},
        {"dark, showInDND without do not disturb", true, true, true, false, false, false, true, true, false},
        {"dark, do not disturb without showInDND", true, true, false, true, false, false, true, true, false},
        {"lit", true, true, true, true, true, false, true, false, false},
        {"lit under the backdrop", true, true, true, true, true, true, true, true, true},
    };
    start(settingsWith({}), true);
    auto application = host().application();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what the previous case left on the window, so it has to come before this
        // case's own backdrop is put up.
        window()->endAnimation(true, true, false);
        if (c.backdropUp)
            window()->showWithBlackout(true, std::nullopt, false);
        writeSettings(settingsWith({{"lsenabled", c.lsenabled},
                                    {"lsblackout", c.lsblackout},
                                    {"showInDND", c.showInDND},
                                    {"sbenabled", true}}));
        setDoNotDisturb(c.doNotDisturb);
        host().backlightController()->setScreenIsOn(c.backlightOn);
        // The counter runs on through the cases, so only the difference belongs to this one.
        const int wakes = application->screenWakes();
        clearLog();
        publish(message());
        EXPECT_EQ(count(showing), 1);
        EXPECT_EQ(count(unlockedAndSB), 0); // sbenabled does not matter while locked
        EXPECT_EQ(count(lockedShowLine), c.shows ? 1 : 0);
        EXPECT_EQ(count(wakeUp), c.wakes ? 1 : 0);
        EXPECT_EQ(application->screenWakes() - wakes, c.wakes ? 1 : 0);
        EXPECT_EQ(window()->isShowing(), c.shows || c.backdropUp);
        EXPECT_EQ(window()->isBlackoutShowing(), c.blackout);
        if (c.wakes) {
            EXPECT_TRUE(host().backlightController()->screenIsOn());
        }
    }
}

TEST_F(BulletinRoad, AShowTintsFromTheSendersIcon) {
    start(settingsWith({{"sbenabled", true}, {"lsenabled", true}}), false);
    installApp("com.example.other", 200, 10, 10);
    // lastImageInfo serves as the trace of an icon having been asked for its image. After the
    // first show only the sender's icon has it; the second app's gets it with its own bulletin,
    // this time over the locked road.
    auto model = host().iconController()->model();
    publish(message());
    EXPECT_TRUE(model->expectedIconForDisplayIdentifier(app)->lastImageInfo());
    EXPECT_FALSE(model->expectedIconForDisplayIdentifier("com.example.other")->lastImageInfo());
    setLocked(true);
    publish(message("com.example.other"));
    EXPECT_TRUE(model->expectedIconForDisplayIdentifier("com.example.other")->lastImageInfo());
}

TEST_F(BulletinRoad, ALockChangeBetweenTheTwoQuestionsHandsOnBothShowsInOrder) {
    start(settingsWith({{"sbenabled", true}, {"lsenabled", true}, {"lsblackout", true}}), true);
    // The device unlocks between the decision's two questions.
    auto server = host().bulletinServer();
    // Atomic because the hook counts on the server's thread while the test reads the total on its
    // own.
    std::atomic<int> asked{0};
    runtime::Imp original;
    // On the server's thread the first question is answered YES and later ones NO, so the decision
    // finds the device locked and then unlocked. Calls from other threads get the real answer. The
    // original is captured by reference because hookMessage fills it in only after the lambda has
    // been made.
    runtime::hookMessage(SpringBoard::objcClass(), "isLocked", runtime::Imp::of([&](const id& self) {
                             if (server->isServerThread())
                                 return ++asked == 1;
                             return original.invoke<bool>("isLocked", self);
                         }),
                         &original);
    publish(message());
    EXPECT_EQ(asked.load(), 2);
    const auto lines = logLines();
    // One publish line and the three compared below. The size is asserted first because begin() +
    // 1 needs at least one line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{showing, unlockedAndSB, lockedShowLine}));
    // The locked show ran first, with its backdrop; the unlocked one then took it down.
    EXPECT_TRUE(window()->isShowing());
    EXPECT_FALSE(window()->isBlackoutShowing());
    EXPECT_TRUE(unlockedEndArmed());
}
