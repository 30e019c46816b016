/*
 * Measures and places the labels and accessory of one table row. Measuring and layout both take
 * their text width from labelWidth, so the height a row asks for suits the width its labels later
 * get. The constructor only creates the labels; the first layout pass puts them into the view
 * tree. A new accessory likewise waits for the next pass to be attached.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace ui {

runtime::Class* TableViewCell::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UITableViewCell", View::objcClass());
    return cls;
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier,
                             runtime::Class* cls)
    : View(cls), m_style(style), m_reuseIdentifier(std::move(reuseIdentifier)),
      m_contentView(std::make_shared<View>()), m_textLabel(std::make_shared<Label>()) {
    m_textLabel->setFont(Font::systemFont(17));
    // The default style leaves m_detailTextLabel null, so code outside the subtitle branches must
    // test it before use.
    if (style != TableViewCellStyle::Default) {
        m_detailTextLabel = std::make_shared<Label>();
        m_detailTextLabel->setFont(Font::systemFont(style == TableViewCellStyle::Subtitle ? 12 : 17));
        if (style != TableViewCellStyle::Subtitle)
            m_detailTextLabel->setTextColor(graphics::Color::colorWithWhite(0.56, 1));
    }
}

// The old accessory is detached before its pointer is overwritten; otherwise it would stay among
// the subviews with nothing here to remove it. Null just clears the accessory and gives the labels
// its width back.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    setNeedsLayout();
}

// For a cell 320 wide with an accessory 24 wide this gives 320 - 32 - (24 + 16) = 248. A cell
// narrower than its margins gives 0, not a negative width.
double TableViewCell::labelWidth(double cellWidth) const {
    double accessory = m_accessoryView ? m_accessoryView->frame().size.width + horizontalMargin : 0;
    return std::max(0.0, cellWidth - 2 * horizontalMargin - accessory);
}

graphics::Size TableViewCell::sizeThatFits(graphics::Size size) const {
    const double width = labelWidth(size.width);
    double text = m_textLabel->sizeThatFits({width, 0}).height;
    double detail = m_detailTextLabel ? m_detailTextLabel->sizeThatFits({width, 0}).height : 0;
    // Stacked labels add up and labels side by side count by the taller one. With heights 20 and
    // 15, a subtitle row needs 35 + 22 = 57, while a value row needs 20 + 22 = 42 and is raised to
    // 44.
    double content = m_style == TableViewCellStyle::Subtitle ? text + detail : std::max(text, detail);
    double accessory = m_accessoryView ? m_accessoryView->frame().size.height : 0;
    return {size.width, std::max({minimumHeight, content + 2 * verticalMargin, accessory})};
}

void TableViewCell::layoutSubviews() {
    // The labels join the content view here, so that a cell made in code needs no extra call.
    if (!m_contentView->superview())
        addSubview(m_contentView);
    if (!m_textLabel->superview())
        m_contentView->addSubview(m_textLabel);
    if (m_detailTextLabel && !m_detailTextLabel->superview())
        m_contentView->addSubview(m_detailTextLabel);
    // The test is against this cell, not null, because the accessory may still sit in another
    // view; addSubview takes it from there.
    if (m_accessoryView && m_accessoryView->superview().get() != this)
        addSubview(m_accessoryView);

    const graphics::Size size = bounds().size;
    m_contentView->setFrame({{0, 0}, size});
    const double width = labelWidth(size.width);
    const double textHeight = m_textLabel->sizeThatFits({width, 0}).height;
    if (m_style == TableViewCellStyle::Subtitle) {
        const double detailHeight = m_detailTextLabel->sizeThatFits({width, 0}).height;
        // The pair is centred but never starts above the margin. Heights 20 and 15 start at 11 in
        // a row of 57; in a row of 44 the centred 4.5 is raised to 11.
        const double top = std::max(verticalMargin, (size.height - textHeight - detailHeight) / 2);
        m_textLabel->setFrame({{horizontalMargin, top}, {width, textHeight}});
        m_detailTextLabel->setFrame({{horizontalMargin, top + textHeight}, {width, detailHeight}});
    } else {
        m_textLabel->setFrame({{horizontalMargin, (size.height - textHeight) / 2}, {width, textHeight}});
        if (m_detailTextLabel) {
            const double detailHeight = m_detailTextLabel->sizeThatFits({width, 0}).height;
            // Both labels span the same full width, so alignment alone puts the detail text at the
            // far edge.
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
            m_detailTextLabel->setFrame(
                {{horizontalMargin, (size.height - detailHeight) / 2}, {width, detailHeight}});
        }
    }
    if (m_accessoryView) {
        graphics::Size accessory = m_accessoryView->frame().size;
        // The accessory keeps its own size. At 24 wide in a cell of 320 it starts at 280, which
        // leaves a margin's gap after labels ending at 264.
        m_accessoryView->setFrame(
            {{size.width - horizontalMargin - accessory.width, (size.height - accessory.height) / 2},
             accessory});
    }
}

} // namespace ui
