#include "Vantorilex/Vantorilex.h"

#include "Vantorilex/BulletinHooks.h"
#include "Vantorilex/HookState.h"
#include "Vantorilex/LaunchHooks.h"
#include "platform/runtime/Runtime.h"

#include <cstdint>
#include <string>
#include <vector>

using runtime::Imp;

namespace {

// One row of the installation: a replacement with its slot, or an added method with its type
// string.
struct HookRow {
    const char* className;
    const char* selector;
    Imp implementation;
    Imp* slot = nullptr;         // replaced
    const char* types = nullptr; // added
};

} // namespace

void installHooks() {
    SavedImplementations& original = HookState::shared().original;
    const std::vector<HookRow> rows = {
        {"SpringBoard", "applicationDidFinishLaunching:",
         Imp::of(&LaunchHooks::applicationDidFinishLaunching), &original.applicationDidFinishLaunching},
        {"BBServer", "publishBulletin:destinations:alwaysToLockScreen:",
         Imp::of(static_cast<void (*)(const runtime::id&, const runtime::id&, std::uint32_t, bool)>(
             &BulletinHooks::publishBulletin)),
         &original.publishBulletinDestinationsAlwaysToLockScreen},
        {"BBServer", "publishBulletin:destinations:",
         Imp::of(static_cast<void (*)(const runtime::id&, const runtime::id&, std::uint64_t)>(
             &BulletinHooks::publishBulletin)),
         &original.publishBulletinDestinations},
        {"BBServer", "receivedNotification:", Imp::of(&BulletinHooks::receivedNotification), nullptr, "v@:@"},
    };

    // Each class is looked up once, before the first of its consecutive rows. Nothing is tested:
    // a nil class or a method it lacks makes the call do nothing, leaving only that row out.
    std::string className;
    runtime::Class* cls = nullptr;
    for (const HookRow& row : rows) {
        if (className != row.className) {
            className = row.className;
            cls = runtime::getClass(className);
        }
        if (row.types)
            runtime::addMethod(cls, row.selector, row.implementation, row.types);
        else
            runtime::hookMessage(cls, row.selector, row.implementation, row.slot);
    }
}
