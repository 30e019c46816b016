/*
 * Creates the hooks' shared state on first use and forwards window questions and the end of an
 * animation to the overlay window, if there is one.
 */
#include "Vantorilex/HookState.h"

#include "Vantorilex/EWindow.h"
#include "platform/runtime/Runtime.h"

HookState& HookState::shared() {
    // Never freed: replacements may run while the process exits.
    static HookState* const state = new HookState;
    return *state;
}

bool HookState::isShowing() const {
    return window && window->isShowing();
}

bool HookState::isBlackoutShowing() const {
    return window && window->isBlackoutShowing();
}

void HookState::endAnimation(bool end, bool clearBlackout, bool animated) const {
    if (window)
        window->endAnimation(end, clearBlackout, animated);
}

runtime::id HookState::sharedInstanceOf(std::atomic<runtime::Class*>& slot, const char* name) {
    runtime::Class* cls = slot.load(std::memory_order_relaxed);
    // Threads that race here at worst repeat the lookup by the same name; a null result is stored
    // as null, so the next call tries again.
    if (!cls) {
        cls = runtime::getClass(name);
        slot.store(cls, std::memory_order_relaxed);
    }
    return runtime::sendClass<runtime::id>(cls, "sharedInstance");
}
