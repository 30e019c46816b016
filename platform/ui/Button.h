#pragma once

#include "platform/ui/Control.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class Label;

// UIButtonType; the values are UIKit's.
enum class ButtonType { Custom = 0, System = 1 };

// A titled button (UIButton): a title and a title colour per control state, shown in its title
// label, falling back to the normal state's.
class Button : public Control {
  public:
    static runtime::Class* objcClass();

    explicit Button(runtime::Class* cls = objcClass());

    // buttonWithType:
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    ButtonType buttonType() const { return m_type; }

    // setTitle:forState: and titleForState:; nil removes the state's title.
    void setTitle(std::optional<std::string> title, ControlState state);
    std::optional<std::string> titleForState(ControlState state) const;
    void setTitleColor(std::optional<graphics::Color> color, ControlState state);
    std::optional<graphics::Color> titleColorForState(ControlState state) const;
    // The title and colour of the present state.
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    graphics::Color currentTitleColor() const;

    const std::shared_ptr<Label>& titleLabel();

    void layoutSubviews() override;

  private:
    ButtonType m_type = ButtonType::Custom;
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, graphics::Color> m_titleColors;
    std::shared_ptr<Label> m_titleLabel;
};

} // namespace ui
