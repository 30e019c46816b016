#include "Vantorilex/IdleTimerHooks.h"

#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Runtime.h"

namespace IdleTimerHooks {

namespace {

runtime::id lockScreenManager() {
    HookState& state = HookState::shared();
    runtime::Class* cls = state.lockScreenManagerClass.load(std::memory_order_relaxed);
    if (!cls) {
        cls = runtime::getClass("SBLockScreenManager");
        state.lockScreenManagerClass.store(cls, std::memory_order_relaxed);
    }
    return runtime::sendClass<runtime::id>(cls, "sharedInstance");
}

void setFaceIDPaused(bool paused) {
    runtime::send(lockScreenManager(), "_setMesaCoordinatorDisabled:forReason:", paused, holdReason);
}

} // namespace

runtime::id initWithDelegate(const runtime::id& self, const runtime::id& delegate) {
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
    if (HookState::shared().isBlackoutShowing())
        setFaceIDPaused(true);
}

void enableIdleTimer(const runtime::id& self) {
    runtime::send(self, "removeDisabledIdleTimerAssertionReason:", holdReason);
    // Whether or not the pause was taken.
    setFaceIDPaused(false);
}

} // namespace IdleTimerHooks
