/*
 * Keeps a title and a colour per control state and copies the present ones into a label at layout.
 * The setters change only the maps and ask for layout; layoutSubviews() then looks up both values
 * for state() and fills the label, which is created on first need.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {

// UIKit's tint for system buttons.
const graphics::Color systemTint = graphics::Color::colorWithRed(0, 122.0 / 255, 1, 1);

} // namespace

runtime::Class* Button::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UIButton", Control::objcClass());
    return cls;
}

Button::Button(runtime::Class* cls) : Control(cls) {}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    auto button = std::make_shared<Button>();
    button->m_type = type;
    return button;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    if (title)
        m_titles[state] = std::move(*title);
    else
        m_titles.erase(state);
    setNeedsLayout();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
    // The state is matched as a whole, not bit by bit. Highlighted and selected together are 1 | 4
    // = 5, so with titles stored for 0 and 1 only, the lookup misses 5 and answers the title of 0.
    auto found = m_titles.find(state);
    if (found == m_titles.end())
        found = m_titles.find(ControlStateValue::Normal);
    if (found == m_titles.end())
        return std::nullopt;
    return found->second;
}

void Button::setTitleColor(std::optional<graphics::Color> color, ControlState state) {
    // insert_or_assign works without a default constructor for the colour, which operator[] would
    // require.
    if (color)
        m_titleColors.insert_or_assign(state, *color);
    else
        m_titleColors.erase(state);
    setNeedsLayout();
}

std::optional<graphics::Color> Button::titleColorForState(ControlState state) const {
    auto found = m_titleColors.find(state);
    if (found == m_titleColors.end())
        found = m_titleColors.find(ControlStateValue::Normal);
    if (found == m_titleColors.end())
        return std::nullopt;
    return found->second;
}

graphics::Color Button::currentTitleColor() const {
    if (auto color = titleColorForState(state()))
        return *color;
    // Reached when neither the present state nor the normal state has a colour; the button type
    // then decides.
    return m_type == ButtonType::System ? systemTint : graphics::Color::whiteColor();
}

const std::shared_ptr<Label>& Button::titleLabel() {
    // Made once and then kept as a subview. Text and colour are left to layoutSubviews(), so a
    // label fetched before the first layout does not yet show the title.
    if (!m_titleLabel) {
        m_titleLabel = std::make_shared<Label>();
        m_titleLabel->setTextAlignment(TextAlignment::Center);
        m_titleLabel->setFont(Font::systemFont(15));
        addSubview(m_titleLabel);
    }
    return m_titleLabel;
}

void Button::layoutSubviews() {
    const auto& label = titleLabel();
    label->setText(currentTitle());
    label->setTextColor(currentTitleColor());
    label->setFrame({{0, 0}, bounds().size});
}

} // namespace ui
