/*
 * Leads runtime callers from the shared controller of the running host to the icon model.
 */
#include "host/springboard/SBIconController.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SpringBoardHost.h"

using runtime::Imp;

runtime::Class* SBIconController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBIconController", runtime::Object::objectClass());
        c->setClassMethod("sharedInstance",
                          Imp::of([](const runtime::id&) -> runtime::id { return sharedInstance(); }));
        c->replaceMethod("model", Imp::of([](const runtime::id& self) -> runtime::id {
                             // The return type is spelled out so that the model goes back as a
                             // general runtime object and not as a pointer to its own type.
                             return hostObject<SBIconController>(self).model();
                         }));
        return c;
    }();
    return cls;
}

// The model is made together with the controller, so the icons it caches last from one lookup to
// the next.
SBIconController::SBIconController(runtime::Class* cls)
    : Object(cls), m_model(std::make_shared<SBIconModel>()) {}

std::shared_ptr<SBIconController> SBIconController::sharedInstance() {
    SpringBoardHost* host = SpringBoardHost::current();
    return host ? host->iconController() : nullptr;
}
