/*
 * Answers the application's runtime messages, mostly by passing them to private methods of the
 * native object. A simulated home press is counted, then sent on as "_handleMenuButtonEvent",
 * which lights the display and, when the phone is unlocked, brings up the home screen. Launching
 * and button handling ask "isLocked" by message instead of calling the lock screen manager
 * directly, so a replacement installed for that selector decides the outcome.
 */
#include "host/springboard/SpringBoard.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBHomeScreenViewController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoardHost.h"

using runtime::Imp;
using Completion = std::function<void()>;

runtime::Class* SpringBoard::objcClass() {
    // The static runs the registration once, on the first call. Later calls answer the same class
    // and leave alone whatever has been replaced on it since.
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SpringBoard", ui::Application::objcClass());
        c->replaceMethod("applicationDidFinishLaunching:",
                         Imp::of([](const runtime::id& self, const runtime::id&) {
                             hostObject<SpringBoard>(self).finishLaunching();
                         }));
        // Without a lock screen manager the answer is false, that is, unlocked.
        c->replaceMethod("isLocked", Imp::of([](const runtime::id&) {
                             auto manager = SBLockScreenManager::sharedInstance();
                             return manager && manager->isUILocked();
                         }));
        c->replaceMethod("_turnScreenOnOnDashBoardWithCompletion:",
                         Imp::of([](const runtime::id& self, const Completion& completion) {
                             hostObject<SpringBoard>(self).turnScreenOn(completion);
                         }));
        c->replaceMethod("_simulateHomeButtonPress", Imp::of([](const runtime::id& self) {
                             ++hostObject<SpringBoard>(self).m_simulatedPresses;
                             runtime::send(self, "_handleMenuButtonEvent");
                         }));
        c->replaceMethod("_simulateHomeButtonPressWithCompletion:",
                         Imp::of([](const runtime::id& self, const Completion& completion) {
                             ++hostObject<SpringBoard>(self).m_simulatedPresses;
                             runtime::send(self, "_handleMenuButtonEvent");
                             // Runs after the send has returned. An empty completion is skipped,
                             // because calling an empty std::function throws.
                             if (completion)
                                 completion();
                         }));
        c->replaceMethod("_handleMenuButtonEvent", Imp::of([](const runtime::id& self) {
                             hostObject<SpringBoard>(self).handleMenuButtonEvent();
                         }));
        return c;
    }();
    return cls;
}

SpringBoard::SpringBoard(runtime::Class* cls) : Application(cls) {}

void SpringBoard::simulateHomeButtonPress() {
    runtime::send(self(), "_simulateHomeButtonPress");
}

void SpringBoard::simulateHomeButtonPress(std::function<void()> completion) {
    runtime::send(self(), "_simulateHomeButtonPressWithCompletion:", std::move(completion));
}

// The launched flag is set even when no host is running; only the lock screen and home screen
// steps need one.
void SpringBoard::finishLaunching() {
    m_launched = true;
    SpringBoardHost* host = SpringBoardHost::current();
    if (!host)
        return;
    // The lock screen comes up with its idle-timer provider.
    host->lockScreenManager()->addIdleTimerProvider();
    if (!runtime::send<bool>(self(), "isLocked"))
        host->homeScreen()->appear();
}

void SpringBoard::turnScreenOn(const std::function<void()>& completion) {
    // Counts requests, not changes: a request counts even if the display is already on or there is
    // no backlight controller.
    ++m_screenWakes;
    if (auto backlight = SBBacklightController::sharedInstance())
        backlight->setScreenIsOn(true);
    if (completion)
        completion();
}

void SpringBoard::handleMenuButtonEvent() {
    ++m_menuButtonEvents;
    // A press lights the display; on the home screen it also brings the icons back.
    if (auto backlight = SBBacklightController::sharedInstance())
        backlight->setScreenIsOn(true);
    // The display is already lit by now, so a locked phone or an absent host just ends the press
    // here.
    SpringBoardHost* host = SpringBoardHost::current();
    if (host && !runtime::send<bool>(self(), "isLocked"))
        host->homeScreen()->appear();
}
