#include "host/springboard/SBHomeScreenViewController.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

runtime::Class* SBHomeScreenViewController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c =
            runtime::registerClass("SBHomeScreenViewController", runtime::Object::objectClass());
        c->replaceMethod("viewDidAppear:", Imp::of([](const runtime::id& self, bool) {
                             ++hostObject<SBHomeScreenViewController>(self).m_appearances;
                         }));
        return c;
    }();
    return cls;
}

SBHomeScreenViewController::SBHomeScreenViewController(runtime::Class* cls) : Object(cls) {}

void SBHomeScreenViewController::appear() {
    runtime::send(self(), "viewDidAppear:", true);
}
