/*
 * Makes a notification's three texts readable both from C++ and through runtime messages. The
 * runtime methods registered here only forward to the C++ getters, and the constructor's default
 * class argument calls objcClass(), so the class is registered before the first bulletin that
 * relies on it exists.
 */
#include "host/springboard/BBBulletin.h"

#include "host/springboard/HostMethods.h"

using foundation::Value;
using runtime::Imp;

runtime::Class* BBBulletin::objcClass() {
    // A function-local static is initialised once even when threads race, so the methods are
    // installed a single time.
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("BBBulletin", runtime::Object::objectClass());
        c->replaceMethod("sectionID", Imp::of([](const runtime::id& self) {
                             return hostObject<BBBulletin>(self).sectionID();
                         }));
        c->replaceMethod(
            "title", Imp::of([](const runtime::id& self) { return hostObject<BBBulletin>(self).title(); }));
        c->replaceMethod("message", Imp::of([](const runtime::id& self) {
                             return hostObject<BBBulletin>(self).message();
                         }));
        return c;
    }();
    return cls;
}

BBBulletin::BBBulletin(Value sectionID, Value title, Value message, runtime::Class* cls)
    : Object(cls), m_sectionID(std::move(sectionID)), m_title(std::move(title)),
      m_message(std::move(message)) {}

std::string BBBulletin::description() const {
    return "<" + className() + " sectionID: " + m_sectionID.description() +
           "; title: " + m_title.description() + "; message: " + m_message.description() + ">";
}
