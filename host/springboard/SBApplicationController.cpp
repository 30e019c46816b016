/*
 * Answers app lookups sent through the runtime from the state of the running host. The class
 * method finds the controller that the host holds, and the lookup checks the identifier against
 * the host's state before it makes an application object. The controller caches nothing, so with
 * no running host both give nil.
 */
#include "host/springboard/SBApplicationController.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SpringBoardHost.h"

#include <string>

using runtime::Imp;

runtime::Class* SBApplicationController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBApplicationController", runtime::Object::objectClass());
        c->setClassMethod("sharedInstance",
                          Imp::of([](const runtime::id&) -> runtime::id { return sharedInstance(); }));
        c->replaceMethod("applicationWithBundleIdentifier:",
                         Imp::of([](const runtime::id&, const std::string& bundleIdentifier) -> runtime::id {
                             SpringBoardHost* host = SpringBoardHost::current();
                             // Tests only that the app is present. Each call makes a new object,
                             // so two lookups of one identifier give different pointers.
                             if (!host || !host->state().app(bundleIdentifier))
                                 return nullptr;
                             return std::make_shared<SBApplication>(bundleIdentifier);
                         }));
        return c;
    }();
    return cls;
}

SBApplicationController::SBApplicationController(runtime::Class* cls) : Object(cls) {}

std::shared_ptr<SBApplicationController> SBApplicationController::sharedInstance() {
    SpringBoardHost* host = SpringBoardHost::current();
    return host ? host->applicationController() : nullptr;
}
