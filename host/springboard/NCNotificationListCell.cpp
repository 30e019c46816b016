/*
 * Simulates a tap on a cell's clear button by sending the runtime message that the host's own
 * method counts. A replacement that does not call on to that method leaves the cell uncleared.
 */
#include "host/springboard/NCNotificationListCell.h"

#include "host/springboard/HostMethods.h"

#include <memory>

using runtime::Imp;

runtime::Class* NCNotificationListCell::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("NCNotificationListCell", runtime::Object::objectClass());
        c->replaceMethod("cellClearButtonPressed:", Imp::of([](const runtime::id& self, const runtime::id&) {
                             ++hostObject<NCNotificationListCell>(self).m_clears;
                         }));
        return c;
    }();
    return cls;
}

NCNotificationListCell::NCNotificationListCell(runtime::Class* cls) : Object(cls) {}

void NCNotificationListCell::pressClearButton() {
    // A plain object stands in as the sender; the host's method ignores it.
    runtime::id button = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    runtime::send(self(), "cellClearButtonPressed:", button);
}
