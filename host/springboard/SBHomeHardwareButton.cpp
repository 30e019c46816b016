/*
 * Carries a button press through the runtime to the application's menu-button handling, counting
 * it on the way.
 */
#include "host/springboard/SBHomeHardwareButton.h"

#include "host/springboard/HostMethods.h"
#include "platform/ui/Application.h"

#include <memory>

using runtime::Imp;

runtime::Class* SBHomeHardwareButton::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBHomeHardwareButton", runtime::Object::objectClass());
        c->replaceMethod("singlePressUp:", Imp::of([](const runtime::id& self, const runtime::id&) {
                             ++hostObject<SBHomeHardwareButton>(self).m_singlePresses;
                             runtime::send(ui::Application::shared(), "_handleMenuButtonEvent");
                         }));
        return c;
    }();
    return cls;
}

SBHomeHardwareButton::SBHomeHardwareButton(runtime::Class* cls) : Object(cls) {}

void SBHomeHardwareButton::press() {
    // The event object carries nothing the host or a replacement reads.
    runtime::id event = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    // Sent as a message and not called directly, so a replacement of the method sees the press.
    // singlePresses() then rises only if that replacement calls on to the host's own method.
    runtime::send(self(), "singlePressUp:", event);
}
