/*
 * Lets the host finish launching, then fills the shared state: application object, settings,
 * window. An always-on show can start right away, while the unlocked flag waits for a timer.
 */
#include "Vantorilex/LaunchHooks.h"

#include "Vantorilex/EWindow.h"
#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"

using foundation::PropertyList;
using foundation::Value;

namespace LaunchHooks {

void writeFirstLaunchSettings() {
    if (foundation::PhoneFileSystem::fileExists(EWindow::settingsPath()))
        return;
    // The empty dictionary is written and read back before the defaults are added, so a failed
    // read ends the function without a second write.
    PropertyList::write(EWindow::settingsPath(), Value::dictionary(), PropertyList::Atomically::No);
    // Nil when the empty file could not be written; the keys then go nowhere, as messages to nil.
    Value settings = EWindow::settings();
    if (!settings.isDictionary())
        return;
    for (const char* key :
         {"hasBeenLaunchedBefore", "lsenabled", "lsblackout", "sbenabled", "showNotificationAfterAnimation"})
        settings.setObject(true, key);
    settings.setObject("[responsive] particles", "animation");
    // The keys set above exist only in memory until this write; the launch code reads the file
    // again afterwards.
    PropertyList::write(EWindow::settingsPath(), settings, PropertyList::Atomically::Yes);
}

void applicationDidFinishLaunching(const runtime::id& self, const runtime::id& application) {
    HookState& state = HookState::shared();
    callHost(state.original.applicationDidFinishLaunching, "applicationDidFinishLaunching:", self,
             application);
    state.springboard = self;
    writeFirstLaunchSettings();
    // Read after the defaults are written, so a first launch already sees them.
    state.settings = EWindow::settings();
    const bool alwayson = state.settings["alwayson"].boolValue();
    state.window = EWindow::sharedWindow();
    if (alwayson && state.window)
        state.window->showWithBlackout(false, alwaysOnBundleId, true);
    // Scheduled last, once the fields are filled; 5,000,000,000 ns is 5 seconds.
    dispatch::dispatchAfter(gracePeriodNanoseconds, [] {
        // Releases `springboard`, `window` and `settings` to the bulletin server's thread.
        HookState::shared().hasUnlocked.store(true, std::memory_order_release);
    });
}

} // namespace LaunchHooks
