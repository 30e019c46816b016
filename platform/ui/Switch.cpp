/*
 * Holds an on/off state that the user's toggle flips and reports, and exposes that state to the
 * runtime.
 */
#include "platform/ui/Switch.h"

#include "platform/runtime/Runtime.h"

namespace ui {

runtime::Class* Switch::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("UISwitch", Control::objcClass());
        // Lets callers that know only the selector read the state; the cast relies on the receiver
        // being a Switch.
        c->replaceMethod("isOn", runtime::Imp::of([](const runtime::id& self) {
                             return std::static_pointer_cast<Switch>(self)->isOn();
                         }));
        return c;
    }();
    return cls;
}

Switch::Switch(runtime::Class* cls) : Control(cls) {}

std::shared_ptr<Switch> Switch::initWithFrame(graphics::Rect frame) {
    frame.size = naturalSize;
    View::initWithFrame(frame);
    return std::static_pointer_cast<Switch>(self());
}

void Switch::toggle() {
    if (!isEnabled())
        return;
    // The state flips before the event goes out, so handlers read the new value.
    m_on = !m_on;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

} // namespace ui
