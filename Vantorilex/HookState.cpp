#include "Vantorilex/HookState.h"

#include "Vantorilex/EWindow.h"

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
