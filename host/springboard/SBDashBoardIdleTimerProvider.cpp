/*
 * Keeps the set of reasons that hold the idle timer off, changed through runtime messages and read
 * through the C++ accessors. The counters record requests separately from the set, so repeated or
 * useless requests remain visible.
 */
#include "host/springboard/SBDashBoardIdleTimerProvider.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

runtime::Class* SBDashBoardIdleTimerProvider::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c =
            runtime::registerClass("SBDashBoardIdleTimerProvider", runtime::Object::objectClass());
        c->setAllocator([] { return std::make_shared<SBDashBoardIdleTimerProvider>(); });
        c->replaceMethod("initWithDelegate:",
                         Imp::of([](const runtime::id& self, const runtime::id& delegate) {
                             auto& provider = hostObject<SBDashBoardIdleTimerProvider>(self);
                             // Held weakly: the lock screen manager owns its providers and passes
                             // itself as delegate, so a strong reference would form a cycle and
                             // keep both alive.
                             provider.m_delegate = delegate;
                             ++provider.m_initialisations;
                             return self;
                         }));
        c->replaceMethod("addDisabledIdleTimerAssertionReason:",
                         Imp::of([](const runtime::id& self, const std::string& reason) {
                             auto& provider = hostObject<SBDashBoardIdleTimerProvider>(self);
                             ++provider.m_additions;
                             // Adding "a" twice and removing it once leaves no reason held, with
                             // two additions and one removal counted.
                             provider.m_reasons.insert(reason);
                         }));
        c->replaceMethod("removeDisabledIdleTimerAssertionReason:",
                         Imp::of([](const runtime::id& self, const std::string& reason) {
                             auto& provider = hostObject<SBDashBoardIdleTimerProvider>(self);
                             ++provider.m_removals;
                             // Erasing a reason that is not held changes nothing.
                             provider.m_reasons.erase(reason);
                         }));
        return c;
    }();
    return cls;
}

SBDashBoardIdleTimerProvider::SBDashBoardIdleTimerProvider(runtime::Class* cls) : Object(cls) {}
