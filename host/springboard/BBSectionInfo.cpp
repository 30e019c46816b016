/*
 * Answers one app's notification setting through runtime messages that forward to the C++ getters.
 * Both fields are fixed at construction, so an object is a snapshot: a later change of the app's
 * setting shows only in a newly made one.
 */
#include "host/springboard/BBSectionInfo.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

// Registers the class on the first call and returns the same pointer afterwards.
runtime::Class* BBSectionInfo::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("BBSectionInfo", runtime::Object::objectClass());
        c->replaceMethod("sectionID", Imp::of([](const runtime::id& self) {
                             return hostObject<BBSectionInfo>(self).sectionID();
                         }));
        c->replaceMethod("allowsNotifications", Imp::of([](const runtime::id& self) {
                             return hostObject<BBSectionInfo>(self).allowsNotifications();
                         }));
        return c;
    }();
    return cls;
}

BBSectionInfo::BBSectionInfo(std::string sectionID, bool allowsNotifications, runtime::Class* cls)
    : Object(cls), m_sectionID(std::move(sectionID)), m_allowsNotifications(allowsNotifications) {}
