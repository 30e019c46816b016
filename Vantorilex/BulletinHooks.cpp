/*
 * Lets the host publish a bulletin first, then sends it back to the same server object as
 * "receivedNotification:", where the decision to show is taken. That decision refreshes the shared
 * screen state and settings, checks the bulletin's section and text, and queues a locked or an
 * unlocked show. The shows run later on the main queue, so they get the bulletin and the needed
 * settings by capture and read the screen and Do-Not-Disturb state from atomics. Both end in the
 * window's showWithBlackout, or do nothing while there is no window.
 */
#include "Vantorilex/BulletinHooks.h"

#include "Vantorilex/EWindow.h"
#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"

#include <functional>

using foundation::Value;

namespace BulletinHooks {

namespace {

// A text that is nil, NSNull or not a string at all counts as empty.
bool isEmptyText(const Value& text) {
    return !text.isString() || text.stringValue().empty();
}

runtime::id backlightController() {
    return HookState::sharedInstanceOf(HookState::shared().backlightControllerClass, "SBBacklightController");
}

bool applicationIsLocked() {
    return runtime::send<bool>(ui::Application::shared(), "isLocked");
}

// Sends by selector and not by a direct call, so the class of self must already have
// "receivedNotification:" added. A destination mask of 0 ends here, after the host has had its
// call.
void handOn(const runtime::id& self, const runtime::id& bulletin, bool hasDestinations) {
    if (!hasDestinations)
        return;
    foundation::nslog("[Quillony] bulletin: %@", bulletin);
    runtime::send(self, "receivedNotification:", bulletin);
}

} // namespace

void publishBulletin(const runtime::id& self, const runtime::id& bulletin, std::uint32_t destinations,
                     bool alwaysToLockScreen) {
    callHost(HookState::shared().original.publishBulletinDestinationsAlwaysToLockScreen,
             "publishBulletin:destinations:alwaysToLockScreen:", self, bulletin, destinations,
             alwaysToLockScreen);
    handOn(self, bulletin, destinations != 0);
}

// Differs from the overload above in the width of destinations as well as in the missing flag;
// each signature has to match the selector it stands in for.
void publishBulletin(const runtime::id& self, const runtime::id& bulletin, std::uint64_t destinations) {
    callHost(HookState::shared().original.publishBulletinDestinations, "publishBulletin:destinations:", self,
             bulletin, destinations);
    handOn(self, bulletin, destinations != 0);
}

void receivedNotification(const runtime::id& self, const runtime::id& bulletin) {
    HookState& state = HookState::shared();
    if (!state.hasUnlocked.load(std::memory_order_acquire))
        return;

    // A lit screen under the backdrop counts as off. A second notification arriving while the
    // backdrop is up therefore stores false, and lockedShow can ask for the backdrop again instead
    // of dropping it.
    const bool isRealScreenOn = runtime::send<bool>(backlightController(), "screenIsOn");
    state.isScreenOn.store(isRealScreenOn && !state.isBlackoutShowing(), std::memory_order_relaxed);

    const Value sectionID = runtime::send<Value>(bulletin, "sectionID");
    const runtime::id sectionInfo =
        runtime::send<runtime::id>(self, "_sectionInfoForSectionID:effective:", sectionID, true);
    // In this order, stopping at the first that fails.
    const bool passes = !sectionID.isNull() && runtime::send<bool>(sectionInfo, "allowsNotifications") &&
                        !isEmptyText(sectionID) &&
                        (!isEmptyText(runtime::send<Value>(bulletin, "title")) ||
                         !isEmptyText(runtime::send<Value>(bulletin, "message")));

    // Reloaded before passes is consulted, so a bulletin that is then dropped still refreshes the
    // shared settings.
    state.settings = EWindow::settings();
    if (state.settings["alwayson"].boolValue())
        return;
    // Copied into locals because the blocks below run later on another thread, when a further
    // bulletin may have replaced state.settings.
    const bool sbenabled = state.settings["sbenabled"].boolValue();
    const bool lsenabled = state.settings["lsenabled"].boolValue();
    const bool lsblackout = state.settings["lsblackout"].boolValue();
    const bool showInDND = state.settings["showInDND"].boolValue();
    if (!passes)
        return;

    foundation::nslog("[Tovik] showing...");
    if (lsenabled && applicationIsLocked())
        dispatch::MainQueue::async(
            [bulletin, showInDND, lsblackout] { lockedShow(bulletin, showInDND, lsblackout); });
    if (!applicationIsLocked() && sbenabled) {
        foundation::nslog("[Tovik] unlocked & sb");
        dispatch::MainQueue::async([bulletin] { unlockedShow(bulletin); });
    }
}

void lockedShow(const runtime::id& bulletin, bool showInDND, bool lsblackout) {
    HookState& state = HookState::shared();
    foundation::nslog("[Tovik] dnd haxx?!");
    // The screen is woken only when all three hold: the setting allows it, the screen counted as
    // off, and the last recorded Do-Not-Disturb answer was yes.
    if (showInDND && !state.isScreenOn.load(std::memory_order_relaxed) &&
        state.DNDEnabled.load(std::memory_order_relaxed)) {
        foundation::nslog("[Tovik] wake up!");
        runtime::send(state.springboard, "_turnScreenOnOnDashBoardWithCompletion:", std::function<void()>{});
    }
    if (!state.window)
        return;
    // Uses the stored screen state without asking the backlight again. With the screen stored as
    // off and lsblackout set, the backdrop is requested even if the wake above was just sent.
    const bool blackout = !state.isScreenOn.load(std::memory_order_relaxed) && lsblackout;
    state.window->showWithBlackout(blackout, runtime::send<Value>(bulletin, "sectionID").optionalString(),
                                   false);
}

void unlockedShow(const runtime::id& bulletin) {
    HookState& state = HookState::shared();
    if (!state.window)
        return;
    // The backdrop is never requested here, and the final true limits the show to a single pass of
    // the animation.
    state.window->showWithBlackout(false, runtime::send<Value>(bulletin, "sectionID").optionalString(), true);
}

} // namespace BulletinHooks
