#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

#include <optional>

namespace ui {

// An on/off switch (UISwitch). It starts off and takes its natural size whatever frame it is made
// with. A user's toggle flips it and sends value-changed; setOn does not send.
class Switch : public Control {
  public:
    static runtime::Class* objcClass();
    static constexpr graphics::Size naturalSize{51, 31};

    explicit Switch(runtime::Class* cls = objcClass());

    std::shared_ptr<Switch> initWithFrame(graphics::Rect frame);

    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    const std::optional<graphics::Color>& tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<graphics::Color> color) { m_tintColor = std::move(color); }
    const std::optional<graphics::Color>& onTintColor() const { return m_onTintColor; }
    void setOnTintColor(std::optional<graphics::Color> color) { m_onTintColor = std::move(color); }

    // The user's tap: flips the switch, then sends value-changed. A disabled switch ignores it.
    void toggle();

  private:
    bool m_on = false;
    std::optional<graphics::Color> m_tintColor;
    std::optional<graphics::Color> m_onTintColor;
};

} // namespace ui
