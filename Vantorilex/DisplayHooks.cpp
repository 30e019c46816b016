#include "Vantorilex/DisplayHooks.h"

#include "Vantorilex/EWindow.h"
#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"

namespace DisplayHooks {

bool isActive(const runtime::id& self) {
    HookState& state = HookState::shared();
    const bool active = callHost<bool>(state.original.isActive, "isActive", self);
    state.DNDEnabled.store(active, std::memory_order_relaxed);
    return active;
}

bool canTurnOnDisplay(const runtime::id& self) {
    // A fresh read into a local: the process-wide `settings` belongs to the bulletin decision.
    if (!EWindow::settings()["disableWatchFix"].boolValue())
        return true;
    return callHost<bool>(HookState::shared().original.canTurnOnDisplay, "canTurnOnDisplay", self);
}

} // namespace DisplayHooks
