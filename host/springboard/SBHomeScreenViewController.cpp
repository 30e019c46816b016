/*
 * Sends the appearance message for the home screen and counts the ones that reach the host's own
 * method.
 */
#include "host/springboard/SBHomeScreenViewController.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

runtime::Class* SBHomeScreenViewController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c =
            runtime::registerClass("SBHomeScreenViewController", ui::ViewController::objcClass());
        // Its own method, so that a system without it can be modelled and a hook finds it here.
        c->replaceMethod("viewDidAppear:", Imp::of([](const runtime::id& self, bool animated) {
                             auto& controller = hostObject<SBHomeScreenViewController>(self);
                             ++controller.m_appearances;
                             // The qualified call runs the base class's implementation directly.
                             // Sending "viewDidAppear:" from here would enter this same method
                             // again and never end; leaving the call out would skip the base
                             // class's handling.
                             controller.ViewController::viewDidAppear(animated);
                         }));
        return c;
    }();
    return cls;
}

SBHomeScreenViewController::SBHomeScreenViewController(runtime::Class* cls) : ViewController(cls) {}

void SBHomeScreenViewController::appear() {
    runtime::send(self(), "viewDidAppear:", true);
}
