/*
 * Plays both ends of raise to wake: it sends transitions and events to the manager as runtime
 * messages, and implements the methods that receive them. Both transition methods end in one
 * private function, which records the transition and may light the display.
 */
#include "host/springboard/SBLiftToWakeManager.h"

#include "host/springboard/HostMethods.h"
#include "host/springboard/SBBacklightController.h"

#include <memory>

using runtime::Imp;
using std::int64_t;

namespace {

const runtime::Selector withOrientation = "liftToWakeController:didObserveTransition:deviceOrientation:";
const runtime::Selector withoutOrientation = "liftToWakeController:didObserveTransition:";

} // namespace

runtime::Class* SBLiftToWakeManager::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("SBLiftToWakeManager", runtime::Object::objectClass());
        c->replaceMethod(withoutOrientation,
                         Imp::of([](const runtime::id& self, const runtime::id&, int64_t transition) {
                             hostObject<SBLiftToWakeManager>(self).transitionObserved(transition);
                         }));
        // The orientation is accepted but not used, so both variants have the same effect.
        c->replaceMethod(withOrientation, Imp::of([](const runtime::id& self, const runtime::id&,
                                                     int64_t transition, int64_t) {
                             hostObject<SBLiftToWakeManager>(self).transitionObserved(transition);
                         }));
        c->replaceMethod("handleEvent:", Imp::of([](const runtime::id& self, const runtime::id&) {
                             auto& manager = hostObject<SBLiftToWakeManager>(self);
                             // Only events that the manager takes are counted; a refused one just
                             // answers false.
                             if (manager.m_handlesEvents)
                                 ++manager.m_handledEvents;
                             return manager.m_handlesEvents;
                         }));
        return c;
    }();
    return cls;
}

SBLiftToWakeManager::SBLiftToWakeManager(runtime::Class* cls) : Object(cls) {}

void SBLiftToWakeManager::observeTransition(int64_t transition, int64_t orientation) {
    // The motion controller itself is not modelled; the manager is told by a plain object.
    runtime::id controller = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    // The class is asked on every call, so the choice follows the methods it has at that moment.
    // With both variants present, observeTransition(2) sends the longer one with orientation 1,
    // and the shorter one is not sent.
    if (runtimeClass()->respondsTo(withOrientation))
        runtime::send(self(), withOrientation, controller, transition, orientation);
    else
        runtime::send(self(), withoutOrientation, controller, transition);
}

bool SBLiftToWakeManager::deliverEvent() {
    runtime::id event = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    return runtime::send<bool>(self(), "handleEvent:", event);
}

void SBLiftToWakeManager::transitionObserved(int64_t transition) {
    // Recorded before the value is tested, so transitions other than 2 appear in the list too.
    m_transitions.push_back(transition);
    if (transition == transitionRaised) {
        // Without a running host there is no backlight: the transition stays recorded and the
        // display is left alone.
        if (auto backlight = SBBacklightController::sharedInstance())
            backlight->setScreenIsOn(true);
    }
}
