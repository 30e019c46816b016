#pragma once

#include "platform/preferences/ControlTableCell.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Stepper;
}

// A settings cell that edits a whole count with a stepper at its right edge: its text reads the
// title, the count ("∞" for 0) and "time" or "times". Each change is stored at once.
class PHVerticalAdjustmentTableCell : public preferences::ControlTableCell {
  public:
    static runtime::Class* objcClass();

    explicit PHVerticalAdjustmentTableCell(runtime::Class* cls = objcClass());

    std::shared_ptr<PHVerticalAdjustmentTableCell>
    initWithStyle(ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier,
                  const std::shared_ptr<preferences::Specifier>& specifier);
    void refreshCellContentsWithSpecifier(const std::shared_ptr<preferences::Specifier>& specifier) override;
    std::shared_ptr<ui::Control> newControl() override;
    foundation::Value controlValue() override;
    void setValue(const foundation::Value& value) override;
    void controlChanged(const runtime::id& sender) override;
    void _updateLabel();

    std::shared_ptr<ui::Stepper> control() const;
    const std::optional<std::string>& title() const { return m_title; }

  private:
    std::optional<std::string> m_title;
};
