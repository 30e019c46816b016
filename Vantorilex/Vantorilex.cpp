/*
 * Builds a table of method replacements and additions, then applies it to the runtime row by row.
 * A replacement row carries the address of a field in the shared SavedImplementations, where the
 * hook functions find the implementation to hand on to; an added row carries a type string
 * instead. The loop chooses between the two runtime calls by that type string, and takes the class
 * from a lookup shared by neighbouring rows.
 */
#include "Vantorilex/Vantorilex.h"

#include "Vantorilex/BulletinHooks.h"
#include "Vantorilex/DisplayHooks.h"
#include "Vantorilex/EndingHooks.h"
#include "Vantorilex/HookState.h"
#include "Vantorilex/IdleTimerHooks.h"
#include "Vantorilex/LaunchHooks.h"
#include "Vantorilex/WhatsNewHooks.h"
#include "platform/runtime/Runtime.h"

#include <cstdint>
#include <string>
#include <vector>

using runtime::Imp;

namespace {

// One row of the installation: a replacement with its slot, or an added method with its type
// string.
struct HookRow {
    // The strings are literals in the table below, so a row can be copied into the vector without
    // owning or freeing anything.
    const char* className;
    const char* selector;
    Imp implementation;
    // Points into the shared HookState and not into the row, so the saved implementation stays
    // reachable after the table is destroyed at the end of installHooks.
    Imp* slot = nullptr;         // replaced
    // A non-null string is what marks the row as an addition; left at its default, the loop treats
    // the row as a replacement and uses the slot.
    const char* types = nullptr; // added
};

} // namespace

void installHooks() {
    // Has to be a reference: the rows store addresses of its fields, and addresses inside a local
    // copy would dangle once this function returns.
    SavedImplementations& original = HookState::shared().original;
    using runtime::id;
    using Transition = void (*)(const id&, const id&, std::int64_t);
    using TransitionWithOrientation = void (*)(const id&, const id&, std::int64_t, std::int64_t);
    using PublishAlwaysToLockScreen = void (*)(const id&, const id&, std::uint32_t, bool);
    using Publish = void (*)(const id&, const id&, std::uint64_t);
    // liftToWakeController and publishBulletin are overloaded, so the casts name the overload
    // whose parameters fit the selector. After self, Transition takes two arguments and
    // TransitionWithOrientation three, one for each colon. The two publish forms also differ in
    // the width of destinations, 32 bits with alwaysToLockScreen and 64 without, so swapping the
    // casts would break the calls. A new row belongs beside the others of its class, and a
    // replacement needs a slot of its own.
    const std::vector<HookRow> rows = {
        {"SBHomeScreenViewController", "viewDidAppear:", Imp::of(&WhatsNewHooks::viewDidAppear),
         &original.viewDidAppear},
        {"SpringBoard", "applicationDidFinishLaunching:",
         Imp::of(&LaunchHooks::applicationDidFinishLaunching), &original.applicationDidFinishLaunching},
        {"SpringBoard", "_simulateHomeButtonPress", Imp::of(&EndingHooks::_simulateHomeButtonPress),
         &original.simulateHomeButtonPress},
        {"SpringBoard", "_simulateHomeButtonPressWithCompletion:",
         Imp::of(&EndingHooks::_simulateHomeButtonPressWithCompletion),
         &original.simulateHomeButtonPressWithCompletion},
        {"SpringBoard", "_handleMenuButtonEvent", Imp::of(&EndingHooks::_handleMenuButtonEvent),
         &original.handleMenuButtonEvent},
        {"SBHomeHardwareButton", "singlePressUp:", Imp::of(&EndingHooks::singlePressUp),
         &original.singlePressUp},
        {"SBLockScreenManager", "_finishUIUnlockFromSource:withOptions:",
         Imp::of(&EndingHooks::_finishUIUnlockFromSource), &original.finishUIUnlockFromSource},
        {"SBLockScreenManager", "_setUILocked:", Imp::of(&EndingHooks::_setUILocked), &original.setUILocked},
        {"SBLockScreenManager", "_lockScreenDimmed:", Imp::of(&EndingHooks::_lockScreenDimmed),
         &original.lockScreenDimmed},
        {"SBLiftToWakeManager", "liftToWakeController:didObserveTransition:",
         Imp::of(static_cast<Transition>(&EndingHooks::liftToWakeController)),
         &original.liftToWakeControllerDidObserveTransition},
        {"SBLiftToWakeManager", "liftToWakeController:didObserveTransition:deviceOrientation:",
         Imp::of(static_cast<TransitionWithOrientation>(&EndingHooks::liftToWakeController)),
         &original.liftToWakeControllerDidObserveTransitionDeviceOrientation},
        {"SBLiftToWakeManager", "handleEvent:", Imp::of(&EndingHooks::handleEvent), &original.handleEvent},
        {"DNDState", "isActive", Imp::of(&DisplayHooks::isActive), &original.isActive},
        {"BBServer", "publishBulletin:destinations:alwaysToLockScreen:",
         Imp::of(static_cast<PublishAlwaysToLockScreen>(&BulletinHooks::publishBulletin)),
         &original.publishBulletinDestinationsAlwaysToLockScreen},
        {"BBServer",
         "publishBulletin:destinations:", Imp::of(static_cast<Publish>(&BulletinHooks::publishBulletin)),
         &original.publishBulletinDestinations},
        {"BBServer", "receivedNotification:", Imp::of(&BulletinHooks::receivedNotification), nullptr, "v@:@"},
        {"NCNotificationOptions", "canTurnOnDisplay", Imp::of(&DisplayHooks::canTurnOnDisplay),
         &original.canTurnOnDisplay},
        {"SBDashBoardIdleTimerProvider", "initWithDelegate:", Imp::of(&IdleTimerHooks::initWithDelegate),
         &original.initWithDelegate},
        {"SBDashBoardIdleTimerProvider", "disableIdleTimer", Imp::of(&IdleTimerHooks::disableIdleTimer),
         nullptr, "v@:"},
        {"SBDashBoardIdleTimerProvider", "enableIdleTimer", Imp::of(&IdleTimerHooks::enableIdleTimer),
         nullptr, "v@:"},
        {"NCNotificationListCell", "cellClearButtonPressed:", Imp::of(&EndingHooks::cellClearButtonPressed),
         &original.cellClearButtonPressed},
    };

    // Each class is looked up once, before the first of its consecutive rows. Nothing is tested:
    // a nil class or a method it lacks makes the call do nothing, leaving only that row out.
    std::string className;
    // Carried over from row to row: the four SpringBoard rows share the result of one lookup.
    runtime::Class* cls = nullptr;
    for (const HookRow& row : rows) {
        // Compares the text, not the pointers, so equal literals at different addresses still
        // count as the same class.
        if (className != row.className) {
            className = row.className;
            cls = runtime::getClass(className);
        }
        // An added method has no earlier implementation to save, which is why its slot is null.
        // Its type string must match the function: "v@:@" on receivedNotification: means a void
        // return, self, the selector and one object argument.
        if (row.types)
            runtime::addMethod(cls, row.selector, row.implementation, row.types);
        else
            runtime::hookMessage(cls, row.selector, row.implementation, row.slot);
    }
}
