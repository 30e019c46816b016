/*
 * Gives notifications their runtime class and their description. objcClass registers the class and
 * its two getters on first use and answers the same pointer from then on; the constructor's
 * default argument calls it, so no separate registration step is needed.
 */
#include "platform/foundation/Notification.h"

#include "platform/runtime/Runtime.h"

#include <memory>

namespace foundation {

runtime::Class* Notification::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* cls = runtime::registerClass("NSNotification", runtime::Object::objectClass());
        // The cast checks nothing, so self must really be a Notification.
        cls->replaceMethod("name", runtime::Imp::of([](const runtime::id& self) {
                               return std::static_pointer_cast<Notification>(self)->name();
                           }));
        cls->replaceMethod("object", runtime::Imp::of([](const runtime::id& self) {
                               return std::static_pointer_cast<Notification>(self)->object();
                           }));
        return cls;
    }();
    return cls;
}

// The object is held strongly and lives at least as long as the notification.
Notification::Notification(std::string name, runtime::id object, runtime::Class* cls)
    : Object(cls), m_name(std::move(name)), m_object(std::move(object)) {}

std::string Notification::description() const {
    return "NSConcreteNotification {name = " + m_name +
           "; object = " + (m_object ? m_object->description() : std::string("(null)")) + "}";
}

} // namespace foundation
