/*
 * Hooks the home screen's appearance and decides, after a delay, whether to present the change
 * log. viewDidAppear queues checkWhatsNew, which fills a sheet from changeList, reads a marker
 * from the user defaults and walks the chain of presented controllers to find where to show it.
 * The marker is read here but not written, so the check runs again at the next appearance.
 */
#include "Vantorilex/WhatsNewHooks.h"

#include "Vantorilex/HookState.h"
#include "Vantorilex/HostCall.h"
#include "WhatsNew/WhatsNewViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/runtime/Runtime.h"

#include <functional>

namespace WhatsNewHooks {

namespace {

constexpr dispatch::Nanoseconds checkDelay = 1'000'000'000;

foundation::Value changeEntry(const char* title, const char* details) {
    return foundation::Value::dictionary({{"title", title}, {"details", details}});
}

foundation::Value changeList() {
    return foundation::Value::array({
        changeEntry("I Made This",
                    "This is the new change log, which works independently of package manager. "
                    "This is where I'll tell you what I did in this version!"),
        changeEntry("iOS 13 Support (Beta)", "Yay! It's here!"),
        changeEntry("Pause FaceID",
                    "Pause the FaceID scan while the animation is being displayed in OLED/Blackout"),
        changeEntry("Show in Do-Not-Disturb Mode", "Added an option to show the animation while in DND"),
    });
}

} // namespace

void viewDidAppear(const runtime::id& self, bool animated) {
    callHost(HookState::shared().original.viewDidAppear, "viewDidAppear:", self, animated);
    // self is a reference that may not outlast this call, so the block captures a copy of the
    // pointer.
    runtime::id homeScreen = self;
    dispatch::dispatchAfter(checkDelay, [homeScreen] { checkWhatsNew(homeScreen); });
}

void checkWhatsNew(const runtime::id& homeScreen) {
    // Built before the marker is read, and dropped unpresented when it is set.
    auto sheet = std::make_shared<WhatsNewViewController>()->initWithArray(changeList(), version, name);
    // Gives "Vantorilex-2.0" for the present constants. A changed version makes a new key, so a
    // marker set for the old one no longer suppresses the sheet.
    const std::string whatsNewSeenKey = foundation::format("%@-%@", name, version);
    if (foundation::UserDefaults::standard().boolForKey(whatsNewSeenKey))
        return;
    runtime::id top = homeScreen;
    // UIKit does not present from a controller that is already presenting. If the home screen
    // presents A and A presents B, the loop ends with top at B.
    while (runtime::id presented = runtime::send<runtime::id>(top, "presentedViewController"))
        top = presented;
    runtime::send(top, "presentViewController:animated:completion:", runtime::id(sheet), true,
                  std::function<void()>{});
}

} // namespace WhatsNewHooks
