#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Control;
}

namespace preferences {

class Specifier;

// A settings cell around one control (PSControlTableCell). initWithStyle makes the control through
// newControl and has it report value changes to controlChanged:, which stores controlValue through
// the specifier's setter on its target. setValue hands the cell the getter's value.
class ControlTableCell : public ui::TableViewCell {
  public:
    static runtime::Class* objcClass();

    // The style and reuse identifier are the cell's from the start; the lists make theirs in the
    // value style.
    explicit ControlTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Value1,
                              std::optional<std::string> reuseIdentifier = std::nullopt,
                              runtime::Class* cls = objcClass());

    // initWithStyle:reuseIdentifier:specifier: on a cell just made: keeps the specifier and makes
    // the control. Nil when the cell cannot be made.
    std::shared_ptr<ControlTableCell> initWithStyle(ui::TableViewCellStyle style,
                                                    const std::optional<std::string>& reuseIdentifier,
                                                    const std::shared_ptr<Specifier>& specifier);
    // Shows the specifier's "label".
    virtual void refreshCellContentsWithSpecifier(const std::shared_ptr<Specifier>& specifier);
    virtual std::shared_ptr<ui::Control> newControl() { return nullptr; }
    virtual foundation::Value controlValue() { return {}; }
    virtual void setValue(const foundation::Value& value) { m_value = value; }
    virtual void controlChanged(const runtime::id& sender);

    std::shared_ptr<ui::Control> control() const { return m_control; }
    const foundation::Value& value() const { return m_value; }
    std::shared_ptr<Specifier> specifier() const { return m_specifier.lock(); }

  private:
    std::shared_ptr<ui::Control> m_control;
    foundation::Value m_value;
    std::weak_ptr<Specifier> m_specifier;
};

} // namespace preferences
