/*
 * Builds a runtime class whose class methods answer named colours, so a caller can look one up by
 * selector. Registration happens once, on the first objcClass call.
 */
#include "platform/ui/SystemColor.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Device.h"

namespace ui {

runtime::Class* SystemColor::objcClass() {
    static runtime::Class* const cls = [] {
        using Answer = std::optional<graphics::Color>;
        runtime::Class* c = runtime::registerClass("UIColor", runtime::Object::objectClass());
        // The declared return type wraps the colour in an optional, so the three selectors answer
        // with the same type.
        c->setClassMethod("whiteColor", runtime::Imp::of([](const runtime::id&) -> Answer {
                              return graphics::Color::whiteColor();
                          }));
        c->setClassMethod("lightGrayColor",
                          runtime::Imp::of([](const runtime::id&) -> Answer { return lightGrayColor(); }));
        c->setClassMethod("systemBackgroundColor", runtime::Imp::of([](const runtime::id&) -> Answer {
                              // The version is checked on each call rather than at registration,
                              // so the answer follows the current device.
                              if (Device::current().systemMajorVersion() < 13)
                                  return std::nullopt;
                              return systemBackgroundColor();
                          }));
        return c;
    }();
    return cls;
}

} // namespace ui
