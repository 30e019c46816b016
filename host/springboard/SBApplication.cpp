/*
 * Exposes an app's bundle identifier to runtime callers, forwarding the message to the C++ getter.
 * The identifier is constant, so reading it needs no lock.
 */
#include "host/springboard/SBApplication.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

runtime::Class* SBApplication::objcClass() {
    // Registration happens once, on first use.
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBApplication", runtime::Object::objectClass());
        c->replaceMethod("bundleIdentifier", Imp::of([](const runtime::id& self) {
                             return hostObject<SBApplication>(self).bundleIdentifier();
                         }));
        return c;
    }();
    return cls;
}

SBApplication::SBApplication(std::string bundleIdentifier, runtime::Class* cls)
    : Object(cls), m_bundleIdentifier(std::move(bundleIdentifier)) {}
