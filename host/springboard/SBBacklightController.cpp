/*
 * Makes the display's on or off state readable through the runtime and counts those reads. Host
 * code sets the state directly on the shared controller.
 */
#include "host/springboard/SBBacklightController.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SpringBoardHost.h"

using runtime::Imp;

runtime::Class* SBBacklightController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBBacklightController", runtime::Object::objectClass());
        c->setClassMethod("sharedInstance",
                          Imp::of([](const runtime::id&) -> runtime::id { return sharedInstance(); }));
        c->replaceMethod("screenIsOn", Imp::of([](const runtime::id& self) {
                             auto& controller = hostObject<SBBacklightController>(self);
                             // Counted here and not in the C++ accessor, so the host's own checks
                             // stay out of queries(). Relaxed order suffices because the count
                             // guards no other data, and the atomic add loses no concurrent query.
                             controller.m_queries.fetch_add(1, std::memory_order_relaxed);
                             return controller.screenIsOn();
                         }));
        return c;
    }();
    return cls;
}

SBBacklightController::SBBacklightController(runtime::Class* cls) : Object(cls) {}

std::shared_ptr<SBBacklightController> SBBacklightController::sharedInstance() {
    SpringBoardHost* host = SpringBoardHost::current();
    return host ? host->backlightController() : nullptr;
}
