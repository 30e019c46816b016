/*
 * Ties an idle-timer provider to the show through two notifications: the first takes a hold on the
 * idle timer, the second releases it. The initialiser replacement does the registering, and the
 * handlers then run on the registered object itself.
 */
#include "Vantorilex/IdleTimerHooks.h"

#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Runtime.h"

namespace IdleTimerHooks {

namespace {

runtime::id lockScreenManager() {
    return HookState::sharedInstanceOf(HookState::shared().lockScreenManagerClass, "SBLockScreenManager");
}

void setFaceIDPaused(bool paused) {
    runtime::send(lockScreenManager(), "_setMesaCoordinatorDisabled:forReason:", paused, holdReason);
}

} // namespace

runtime::id initWithDelegate(const runtime::id& self, const runtime::id& delegate) {
    // The host runs first because its initialiser may return an object other than self; the
    // observers go on the returned one.
    const runtime::id provider = callHost<runtime::id>(HookState::shared().original.initWithDelegate,
                                                       "initWithDelegate:", self, delegate);
    if (!provider)
        return nullptr;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // An object initialised twice still hears each notification once.
    center.removeObserver(provider, "vantorilexBegan");
    center.removeObserver(provider, "vantorilexFinished");
    center.addObserver(provider, "disableIdleTimer", "vantorilexBegan");
    center.addObserver(provider, "enableIdleTimer", "vantorilexFinished");
    return provider;
}

void disableIdleTimer(const runtime::id& self) {
    runtime::send(self, "addDisabledIdleTimerAssertionReason:", holdReason);
    // The backdrop is checked once, as the notification arrives; one that appears later does not
    // pause scanning here.
    if (HookState::shared().isBlackoutShowing())
        setFaceIDPaused(true);
}

void enableIdleTimer(const runtime::id& self) {
    // The reason matches the one given when the hold was added.
    runtime::send(self, "removeDisabledIdleTimerAssertionReason:", holdReason);
    // Whether or not the pause was taken.
    setFaceIDPaused(false);
}

} // namespace IdleTimerHooks
