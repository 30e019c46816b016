#pragma once

#include "Vantorilex/SavedImplementations.h"
#include "platform/foundation/Value.h"
#include "platform/runtime/Forward.h"

#include <atomic>
#include <memory>

class EWindow;

// The hooks' process-wide state: never reset and never freed.
//
// `springboard`, `window` and `settings` are written on the main thread at launch, before the grace
// step sets `hasUnlocked`; the bulletin server's thread reads them only after it has seen
// `hasUnlocked`, whose store releases them to it. After launch `settings` is written only by the
// bulletin decision on that thread. The flags cross threads and are atomic.
struct HookState {
    static HookState& shared();

    // The application object, recorded at launch.
    runtime::id springboard;
    // The settings dictionary last read, or nil.
    foundation::Value settings;
    // The overlay window, created at launch; nil before.
    std::shared_ptr<EWindow> window;
    // The start-up grace period is over.
    std::atomic<bool> hasUnlocked{false};
    // The last Do-Not-Disturb answer the host gave.
    std::atomic<bool> DNDEnabled{false};
    // The display counts as on: lit and not covered by the backdrop.
    std::atomic<bool> isScreenOn{false};

    SavedImplementations original;
    // SBBacklightController and SBLockScreenManager, each looked up by name at first use and kept
    // once found.
    std::atomic<runtime::Class*> backlightControllerClass{nullptr};
    std::atomic<runtime::Class*> lockScreenManagerClass{nullptr};

    // The shared instance of the class kept in `slot`, looked up by `name` until it is found.
    static runtime::id sharedInstanceOf(std::atomic<runtime::Class*>& slot, const char* name);

    // The window's flags, NO while there is no window (any thread).
    bool isShowing() const;
    bool isBlackoutShowing() const;
    // The window's endAnimation:clearBlackout:animated:; nothing while there is no window.
    void endAnimation(bool end, bool clearBlackout, bool animated) const;
};
