/*
 * Runs the lock screen's state changes. The user's actions go out as runtime messages, the
 * registered methods bring them back to the private functions, and these update the lock flag, the
 * counters, the backlight and the home screen. Idle-timer providers are kept here as well, and any
 * one of them can stop the idle timer from dimming the display.
 */
#include "host/springboard/SBLockScreenManager.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SBBacklightController.h"
#include "host/springboard/SBDashBoardIdleTimerProvider.h"
#include "host/springboard/SBHomeScreenViewController.h"
#include "host/springboard/SpringBoardHost.h"

#include <algorithm>

using runtime::Imp;

runtime::Class* SBLockScreenManager::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBLockScreenManager", runtime::Object::objectClass());
        c->setClassMethod("sharedInstance",
                          Imp::of([](const runtime::id&) -> runtime::id { return sharedInstance(); }));
        c->replaceMethod("isUILocked", Imp::of([](const runtime::id& self) {
                             return hostObject<SBLockScreenManager>(self).isUILocked();
                         }));
        c->replaceMethod("_finishUIUnlockFromSource:withOptions:",
                         Imp::of([](const runtime::id& self, int, const runtime::id&) {
                             return hostObject<SBLockScreenManager>(self).finishUnlock();
                         }));
        c->replaceMethod("_setUILocked:", Imp::of([](const runtime::id& self, bool locked) {
                             hostObject<SBLockScreenManager>(self).setUILocked(locked);
                         }));
        c->replaceMethod("_lockScreenDimmed:", Imp::of([](const runtime::id& self, const runtime::id&) {
                             hostObject<SBLockScreenManager>(self).lockScreenDimmed();
                         }));
        c->replaceMethod("_setMesaCoordinatorDisabled:forReason:",
                         Imp::of([](const runtime::id& self, bool disabled, const std::string& reason) {
                             auto& manager = hostObject<SBLockScreenManager>(self);
                             // The log takes each request, while the set holds a reason once:
                             // (true, "a") twice and then (false, "a") leave three log entries and
                             // no reason held.
                             manager.m_mesaRequests.emplace_back(disabled, reason);
                             auto& reasons = manager.m_mesaDisabledReasons;
                             if (disabled)
                                 reasons.insert(reason);
                             else
                                 reasons.erase(reason);
                         }));
        return c;
    }();
    return cls;
}

SBLockScreenManager::SBLockScreenManager(runtime::Class* cls) : Object(cls) {}

std::shared_ptr<SBLockScreenManager> SBLockScreenManager::sharedInstance() {
    SpringBoardHost* host = SpringBoardHost::current();
    return host ? host->lockScreenManager() : nullptr;
}

bool SBLockScreenManager::unlock(int source) {
    return runtime::send<bool>(self(), "_finishUIUnlockFromSource:withOptions:", source, runtime::id{});
}

void SBLockScreenManager::lock() {
    // The lock flag is set before the display goes dark. The backlight is switched here and not in
    // "_setUILocked:", because unlocking sends that message too.
    runtime::send(self(), "_setUILocked:", true);
    if (auto backlight = SBBacklightController::sharedInstance())
        backlight->setScreenIsOn(false);
}

void SBLockScreenManager::dim() {
    runtime::send(self(), "_lockScreenDimmed:", runtime::id{});
}

void SBLockScreenManager::setUILocked(bool locked) {
    // Relaxed order is enough for a flag that publishes no other data to the reading thread.
    m_uiLocked.store(locked, std::memory_order_relaxed);
}

bool SBLockScreenManager::finishUnlock() {
    // A second unlock in a row stops here, so it is not counted and the home screen does not
    // appear again.
    if (!isUILocked())
        return false;
    // Comes before the home screen appears, so that code run by "viewDidAppear:" already finds the
    // UI unlocked. Going through the runtime lets a replaced "_setUILocked:" see unlocking as well
    // as locking.
    runtime::send(self(), "_setUILocked:", false);
    ++m_unlocks;
    if (auto backlight = SBBacklightController::sharedInstance())
        backlight->setScreenIsOn(true);
    if (SpringBoardHost* host = SpringBoardHost::current())
        host->homeScreen()->appear();
    return true;
}

void SBLockScreenManager::lockScreenDimmed() {
    ++m_dims;
    if (auto backlight = SBBacklightController::sharedInstance())
        backlight->setScreenIsOn(false);
}

runtime::id SBLockScreenManager::addIdleTimerProvider() {
    runtime::id provider = runtime::allocate(SBDashBoardIdleTimerProvider::objcClass());
    runtime::id initialised = runtime::send<runtime::id>(provider, "initWithDelegate:", self());
    // An initialiser may answer another object than the allocated one, or nil. The answered object
    // is the one kept, and nil is never stored.
    if (initialised)
        m_idleTimerProviders.push_back(initialised);
    return initialised;
}

void SBLockScreenManager::removeIdleTimerProvider(const runtime::id& provider) {
    // The caller must pass the object that addIdleTimerProvider() answered; one that is not in the
    // list changes nothing.
    std::erase(m_idleTimerProviders, provider);
}

bool SBLockScreenManager::isIdleTimerDisabled() const {
    return std::any_of(m_idleTimerProviders.begin(), m_idleTimerProviders.end(),
                       [](const runtime::id& provider) {
                           // An initialiser can answer an object of another type; the cast then
                           // gives null and that entry holds nothing.
                           auto* timerProvider = dynamic_cast<SBDashBoardIdleTimerProvider*>(provider.get());
                           return timerProvider && timerProvider->isIdleTimerDisabled();
                       });
}

bool SBLockScreenManager::idleTimerExpired() {
    auto backlight = SBBacklightController::sharedInstance();
    // Dimming turns the backlight off, so a second expiry answers false until the display is lit
    // again.
    if (!isUILocked() || !backlight || !backlight->screenIsOn() || isIdleTimerDisabled())
        return false;
    dim();
    return true;
}
