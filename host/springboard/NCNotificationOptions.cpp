/*
 * Answers whether a notification may light the display, from a value fixed at construction. Only
 * messages that reach the host's own method are counted; a direct C++ call to canTurnOnDisplay()
 * is not.
 */
#include "host/springboard/NCNotificationOptions.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

runtime::Class* NCNotificationOptions::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("NCNotificationOptions", runtime::Object::objectClass());
        c->replaceMethod("canTurnOnDisplay", Imp::of([](const runtime::id& self) {
                             auto& options = hostObject<NCNotificationOptions>(self);
                             // Atomic because the bulletin server sends this on its own thread.
                             options.m_answers.fetch_add(1, std::memory_order_relaxed);
                             return options.canTurnOnDisplay();
                         }));
        return c;
    }();
    return cls;
}

NCNotificationOptions::NCNotificationOptions(bool canTurnOnDisplay, runtime::Class* cls)
    : Object(cls), m_canTurnOnDisplay(canTurnOnDisplay) {}
