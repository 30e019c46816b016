/*
 * Supplies the base control cell with a switch and translates between the switch's state and a
 * preference value. newControl() makes the switch, setValue() moves it to match a value, and
 * controlValue() reads it back.
 */
#include "platform/preferences/SwitchTableCell.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Switch.h"

namespace preferences {

runtime::Class* SwitchTableCell::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("PSSwitchTableCell", ControlTableCell::objcClass());
        c->setAllocator([] { return std::make_shared<SwitchTableCell>(); });
        return c;
    }();
    return cls;
}

SwitchTableCell::SwitchTableCell(runtime::Class* cls)
    : ControlTableCell(ui::TableViewCellStyle::Value1, std::nullopt, cls) {}

std::shared_ptr<ui::Control> SwitchTableCell::newControl() {
    auto control = std::make_shared<ui::Switch>();
    control->initWithFrame(graphics::Rect{});
    setAccessoryView(control);
    return control;
}

// Narrows the base's control to a switch; null when there is none or it is of another type, so
// callers test the result.
std::shared_ptr<ui::Switch> SwitchTableCell::control() const {
    return std::dynamic_pointer_cast<ui::Switch>(ControlTableCell::control());
}

// Without a switch the answer is a false value, not nil.
foundation::Value SwitchTableCell::controlValue() {
    auto control = this->control();
    return foundation::Value(control && control->isOn());
}

// The base handles the value first, then the switch, if it exists, takes its boolean reading.
void SwitchTableCell::setValue(const foundation::Value& value) {
    ControlTableCell::setValue(value);
    if (auto control = this->control())
        control->setOn(value.boolValue());
}

} // namespace preferences
