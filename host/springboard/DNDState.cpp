/*
 * Answers and counts Do-Not-Disturb queries. query() goes through the runtime to "isActive", whose
 * own implementation reads the switch.
 */
#include "host/springboard/DNDState.h"

#include "host/springboard/HostMethods.h"

using runtime::Imp;

runtime::Class* DNDState::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("DNDState", runtime::Object::objectClass());
        c->replaceMethod("isActive", Imp::of([](const runtime::id& self) {
                             auto& state = hostObject<DNDState>(self);
                             return state.active();
                         }));
        return c;
    }();
    return cls;
}

DNDState::DNDState(runtime::Class* cls) : Object(cls) {}

bool DNDState::query() {
    // Counted before the send, so a query counts even when a replacement answers it. Relaxed order
    // is enough for a standalone counter.
    m_queries.fetch_add(1, std::memory_order_relaxed);
    return runtime::send<bool>(self(), "isActive");
}
