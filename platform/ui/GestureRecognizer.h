#pragma once

#include "platform/runtime/Forward.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace ui {

// The base of the recognisers (UIGestureRecognizer): a weak target and an action selector, sent
// through the runtime when the recogniser fires. An action that ends in ':' gets the recogniser as
// its argument, any other none. The recogniser belongs to the view it was added to, held weakly.
class GestureRecognizer : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    // initWithTarget:action:
    GestureRecognizer(const runtime::id& target, runtime::Selector action, runtime::Class* cls = objcClass());

    runtime::id target() const { return m_target.lock(); }
    const runtime::Selector& action() const { return m_action; }
    std::shared_ptr<View> view() const { return m_view.lock(); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Sends the action to the target; a gone target or a disabled recogniser does nothing.
    void fire();

  private:
    friend class View;

    runtime::weak_id m_target;
    runtime::Selector m_action;
    std::weak_ptr<View> m_view;
    bool m_enabled = true;
};

} // namespace ui
