#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class Label;

// UITableViewCellStyle; the values are UIKit's.
enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
// UITableViewCellAccessoryType, the two the add-on meets.
enum class TableViewCellAccessoryType { None = 0, DisclosureIndicator = 1, Checkmark = 3 };

// One row of a table (UITableViewCell). The default style has a text label only; the others add a
// detail label (the subtitle style below the text, the value styles beside it). Labels live in the
// content view. A self-sizing row is as high as sizeThatFits answers for the table's width.
class TableViewCell : public View {
  public:
    static runtime::Class* objcClass();

    static constexpr double minimumHeight = 44;
    static constexpr double horizontalMargin = 16;
    static constexpr double verticalMargin = 11;

    // initWithStyle:reuseIdentifier:
    TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier,
                  runtime::Class* cls = objcClass());

    TableViewCellStyle style() const { return m_style; }
    const std::optional<std::string>& reuseIdentifier() const { return m_reuseIdentifier; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    const std::shared_ptr<Label>& textLabel() const { return m_textLabel; }
    // Nil in the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return m_detailTextLabel; }

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type) { m_accessoryType = type; }
    const std::shared_ptr<View>& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::shared_ptr<View> view);

    // Called by the table before it hands the cell out again.
    virtual void prepareForReuse() {}

    // The height the labels need at a width (at least minimumHeight); the width is kept.
    virtual graphics::Size sizeThatFits(graphics::Size size) const;
    void layoutSubviews() override;

  private:
    double labelWidth(double cellWidth) const;

    TableViewCellStyle m_style;
    std::optional<std::string> m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    std::shared_ptr<View> m_accessoryView;
};

} // namespace ui
