/*
 * Wraps host methods so that system events end the current show. Each replacement calls the saved
 * host implementation and asks HookState to run the window's endAnimation, and the order of the
 * two differs by event. Home-button presses are checked first and may never reach the host, an
 * unlock ends the animation before the host goes on, and the other events let the host act first.
 * Conditions rest on two separate flags, one for a playing animation and one for the backdrop,
 * because either can be up without the other.
 */
#include "Vantorilex/EndingHooks.h"

#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"
#include "platform/foundation/NotificationCenter.h"

namespace EndingHooks {

namespace {

// The rule of the four home-button replacements: answers whether the press was swallowed.
bool swallowPressUnderBackdrop() {
    // Only the backdrop counts. An animation playing without it does not hold the press back, so
    // the host handles the press as usual. Ending the show lowers the backdrop flag before the
    // fade is over, so a second quick press goes through to the host.
    const HookState& state = HookState::shared();
    if (!state.isBlackoutShowing())
        return false;
    state.endAnimation(true, true, true);
    return true;
}

void endAtOnceIfAnythingShows() {
    const HookState& state = HookState::shared();
    // Both flags are needed: after its timer on a locked device an animation may have ended while
    // its backdrop is still up. The last argument false makes the end immediate, without a fade.
    if (state.isShowing() || state.isBlackoutShowing())
        state.endAnimation(true, true, false);
}

void endUnderBackdropWhenRaised(std::int64_t transition) {
    const HookState& state = HookState::shared();
    // Other transition values are ignored, and an animation without the backdrop plays on when the
    // phone is raised.
    if (transition == 2 && state.isBlackoutShowing())
        state.endAnimation(true, true, true);
}

// Returns a reference into the process-wide state, so each call uses the host implementation
// stored there at that moment.
const SavedImplementations& original() {
    return HookState::shared().original;
}

} // namespace

void _simulateHomeButtonPress(const runtime::id& self) {
    if (!swallowPressUnderBackdrop())
        callHost(original().simulateHomeButtonPress, "_simulateHomeButtonPress", self);
}

void _simulateHomeButtonPressWithCompletion(const runtime::id& self,
                                            const std::function<void()>& completion) {
    if (!swallowPressUnderBackdrop())
        callHost(original().simulateHomeButtonPressWithCompletion,
                 "_simulateHomeButtonPressWithCompletion:", self, completion);
}

void _handleMenuButtonEvent(const runtime::id& self) {
    if (!swallowPressUnderBackdrop())
        callHost(original().handleMenuButtonEvent, "_handleMenuButtonEvent", self);
}

void singlePressUp(const runtime::id& self, const runtime::id& event) {
    if (!swallowPressUnderBackdrop())
        callHost(original().singlePressUp, "singlePressUp:", self, event);
}

bool _finishUIUnlockFromSource(const runtime::id& self, int source, const runtime::id& options) {
    const HookState& state = HookState::shared();
    // A backdrop left up after its animation's timer is not cleared by the unlock.
    if (state.isShowing())
        state.endAnimation(true, true, true);
    return callHost<bool>(original().finishUIUnlockFromSource, "_finishUIUnlockFromSource:withOptions:", self,
                          source, options);
}

// An unlock passes through here with no effect on the show; _finishUIUnlockFromSource deals with
// that case.
void _setUILocked(const runtime::id& self, bool locked) {
    callHost(original().setUILocked, "_setUILocked:", self, locked);
    if (locked)
        endAtOnceIfAnythingShows();
}

void _lockScreenDimmed(const runtime::id& self, const runtime::id& object) {
    callHost(original().lockScreenDimmed, "_lockScreenDimmed:", self, object);
    endAtOnceIfAnythingShows();
}

void liftToWakeController(const runtime::id& self, const runtime::id& controller, std::int64_t transition) {
    callHost(original().liftToWakeControllerDidObserveTransition,
             "liftToWakeController:didObserveTransition:", self, controller, transition);
    endUnderBackdropWhenRaised(transition);
}

// The same rule for the selector that also carries the device orientation, which is only passed on
// to the host.
void liftToWakeController(const runtime::id& self, const runtime::id& controller, std::int64_t transition,
                          std::int64_t orientation) {
    callHost(original().liftToWakeControllerDidObserveTransitionDeviceOrientation,
             "liftToWakeController:didObserveTransition:deviceOrientation:", self, controller, transition,
             orientation);
    endUnderBackdropWhenRaised(transition);
}

// The host is asked first and always sees the event; only the answer changes. If the host says NO
// while the backdrop is up, the result is YES. The flag is read after the host call, so a backdrop
// taken down during that call no longer counts.
bool handleEvent(const runtime::id& self, const runtime::id& event) {
    const bool handled = callHost<bool>(original().handleEvent, "handleEvent:", self, event);
    return handled || HookState::shared().isBlackoutShowing();
}

// Unlike the lock and dim replacements, this one does not look at the flags, so the end and its
// notification follow even when nothing is showing.
void cellClearButtonPressed(const runtime::id& self, const runtime::id& sender) {
    callHost(original().cellClearButtonPressed, "cellClearButtonPressed:", self, sender);
    foundation::NotificationCenter::defaultCenter().post("vantorilexFinished", self);
    // The end posts "vantorilexFinished" once more, with the window.
    HookState::shared().endAnimation(true, true, false);
}

} // namespace EndingHooks
