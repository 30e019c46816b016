#pragma once

#include "platform/runtime/Object.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

enum class BarButtonItemStyle { Plain = 0, Done = 2 };

// A button of a navigation bar (UIBarButtonItem): a titled button with a weak target and an action,
// or a custom view (a switch, say) that handles its own touches.
class BarButtonItem : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    // initWithTitle:style:target:action:
    BarButtonItem(std::string title, BarButtonItemStyle style, const runtime::id& target,
                  runtime::Selector action, runtime::Class* cls = objcClass());
    // initWithCustomView:
    explicit BarButtonItem(std::shared_ptr<View> customView, runtime::Class* cls = objcClass());

    const std::optional<std::string>& title() const { return m_title; }
    BarButtonItemStyle style() const { return m_style; }
    runtime::id target() const { return m_target.lock(); }
    const runtime::Selector& action() const { return m_action; }
    const std::shared_ptr<View>& customView() const { return m_customView; }

    // A tap on the button: the action goes to the target, with the item as its argument when the
    // selector takes one. A gone target, or an item with a custom view, does nothing.
    void press();

  private:
    std::optional<std::string> m_title;
    BarButtonItemStyle m_style = BarButtonItemStyle::Plain;
    runtime::weak_id m_target;
    runtime::Selector m_action;
    std::shared_ptr<View> m_customView;
};

} // namespace ui
