#pragma once

#include "platform/preferences/ControlTableCell.h"

namespace ui {
class Switch;
}

namespace preferences {

// The stock on/off cell (PSSwitchTableCell): a switch as its accessory, on when the getter's value
// reads as YES; a toggle stores YES or NO.
class SwitchTableCell : public ControlTableCell {
  public:
    static runtime::Class* objcClass();

    explicit SwitchTableCell(runtime::Class* cls = objcClass());

    std::shared_ptr<ui::Control> newControl() override;
    foundation::Value controlValue() override;
    void setValue(const foundation::Value& value) override;
    std::shared_ptr<ui::Switch> control() const;
};

} // namespace preferences
