#include "Vantorilex/HookState.h"

HookState& HookState::shared() {
    // Never freed: replacements may run while the process exits.
    static HookState* const state = new HookState;
    return *state;
}
