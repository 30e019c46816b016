/*
 * Exercises the tweak's answers to two questions the host asks: whether do-not-disturb is active
 * and whether a notification may turn on the display. The first answer is recorded in the shared
 * DNDEnabled flag; the second depends on the disableWatchFix setting, and the host's own answer
 * counts only when that is YES. Both questions are also asked off the test's thread. The last two
 * tests publish bulletins through the host and then look at the screen, the wake count and the
 * window.
 */
#include "host/springboard/BBBulletin.h"
#include "host/springboard/BBServer.h"
#include "host/springboard/DNDState.h"
#include "host/springboard/NCNotificationOptions.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/HookFixture.h"

#include <optional>
#include <thread>

using foundation::Value;
using runtime::id;

namespace {

class DisplayHooks : public testing_support::HookFixture {
  protected:
    // The animation entry is set after the given ones, so an "animation" passed in by a test would
    // be replaced.
    static Value settingsWith(std::initializer_list<std::pair<const std::string, Value>> entries) {
        Value settings = Value::dictionary(entries);
        settings.setObject("[responsive] particles", "animation");
        return settings;
    }
    // Asks on a thread of its own, as the host may.
    template <typename F>
    static auto onAnotherThread(F ask) {
        // The answer type must be default-constructible, as the thread assigns to it later.
        decltype(ask()) answer{};
        // Joining before the return keeps the captured references alive for the thread and makes
        // its write to answer visible here.
        std::thread([&] { answer = ask(); }).join();
        return answer;
    }
};

} // namespace

TEST_F(DisplayHooks, DNDEnabledRecordsTheLastAnswerWhateverTheThread) {
    installTweak();
    auto dnd = host().dndState();
    EXPECT_FALSE(state().DNDEnabled.load()); // until the host first asks
    // Changing the host's state leaves the flag alone; it moves when query() is answered.
    dnd->setActive(true);
    EXPECT_FALSE(state().DNDEnabled.load());
    EXPECT_TRUE(dnd->query());
    EXPECT_TRUE(state().DNDEnabled.load());
    dnd->setActive(false);
    EXPECT_FALSE(onAnotherThread([&] { return dnd->query(); }));
    EXPECT_FALSE(state().DNDEnabled.load());
}

TEST_F(DisplayHooks, CanTurnOnDisplayAsksTheHostOnlyUnderDisableWatchFix) {
    struct Case {
        const char* name;
        // nullopt leaves the key out of the settings, which is a different case from writing NO.
        std::optional<bool> disableWatchFix;
        bool hostAnswer;
        bool answer;
        int hostAsked;
    };
    const Case cases[] = {
        {"absent, host NO", std::nullopt, false, true, 0},
        {"NO, host NO", false, false, true, 0},
        {"YES, host NO", true, false, false, 1},
        {"YES, host YES", true, true, true, 1},
        {"NO, host YES", false, true, true, 0},
    };
    installTweak();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value settings = settingsWith({});
        if (c.disableWatchFix)
            settings.setObject(*c.disableWatchFix, "disableWatchFix");
        writeSettings(settings);
        auto options = std::make_shared<NCNotificationOptions>(c.hostAnswer);
        EXPECT_EQ(runtime::send<bool>(options, "canTurnOnDisplay"), c.answer);
        EXPECT_EQ(onAnotherThread([&] { return runtime::send<bool>(options, "canTurnOnDisplay"); }),
                  c.answer);
        // Each case asks twice, once per thread, so a YES row expects 2 × 1 = 2 host answers and
        // the others 0.
        EXPECT_EQ(options->answers(), 2 * c.hostAsked);
    }
    // With no settings file the answer is still YES, though this host object would say NO.
    std::filesystem::remove(foundation::PhoneFileSystem::resolve(EWindow::settingsPath()));
    EXPECT_TRUE(runtime::send<bool>(std::make_shared<NCNotificationOptions>(false), "canTurnOnDisplay"));
}

TEST_F(DisplayHooks, APairedWatchNoLongerKeepsTheDisplayDarkUnlessTheFixIsOff) {
    for (const bool disableWatchFix : {false, true}) {
        SCOPED_TRACE(disableWatchFix);
        writeSettings(settingsWith({{"disableWatchFix", disableWatchFix}}));
        // The host launches on the first pass; the second pass keeps it running and changes only
        // the settings.
        if (!host().application()->hasFinishedLaunching())
            launchPastGrace();
        host().state().setWatchConnected(true);
        host().lockScreenManager()->lock();
        publish(bulletin("com.example.none", "Hi", Value()), BBServer::destinationLockScreen);
        EXPECT_EQ(host().backlightController()->screenIsOn(), !disableWatchFix);
    }
}

TEST_F(DisplayHooks, TheHostsOwnDoNotDisturbQuestionReachesTheLockedShow) {
    installTweak();
    installApp("com.example.chat", 10, 120, 200);
    writeSettings(settingsWith({{"lsenabled", true}, {"lsblackout", true}, {"showInDND", true}}));
    launchPastGrace();
    host().dndState()->setActive(true);
    // The server asks "isActive" on its thread while publishing; the locked show reads the answer.
    publish(bulletin("com.example.chat", "Hi", "There"), BBServer::destinationAll);
    EXPECT_TRUE(state().DNDEnabled.load());
    EXPECT_EQ(host().application()->screenWakes(), 1);
    EXPECT_TRUE(window()->isBlackoutShowing());

    host().dndState()->setActive(false);
    host().lockScreenManager()->lock();
    publish(bulletin("com.example.chat", "Hi", "There"), BBServer::destinationNotificationCenter);
    // The flag falling back to false shows that this publish asked again, while the wake count
    // stays at the 1 from the first.
    EXPECT_FALSE(state().DNDEnabled.load());
    EXPECT_EQ(host().application()->screenWakes(), 1);
}
