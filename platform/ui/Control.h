#pragma once

#include "platform/runtime/Forward.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <vector>

namespace ui {

// UIControlEvents; the values are UIKit's, and a set of them is their bitwise or.
using ControlEvents = std::uint64_t;
namespace ControlEvent {
inline constexpr ControlEvents TouchDown = 1 << 0;
inline constexpr ControlEvents TouchDragInside = 1 << 2;
inline constexpr ControlEvents TouchDragOutside = 1 << 3;
inline constexpr ControlEvents TouchUpInside = 1 << 6;
inline constexpr ControlEvents TouchUpOutside = 1 << 7;
inline constexpr ControlEvents TouchCancel = 1 << 8;
inline constexpr ControlEvents ValueChanged = 1 << 12;
} // namespace ControlEvent

// UIControlState; 0 is the normal state.
using ControlState = std::uint64_t;
namespace ControlStateValue {
inline constexpr ControlState Normal = 0;
inline constexpr ControlState Highlighted = 1 << 0;
inline constexpr ControlState Disabled = 1 << 1;
inline constexpr ControlState Selected = 1 << 2;
} // namespace ControlStateValue

// The base of buttons, switches and steppers (UIControl): target-action pairs per control event,
// sent through the runtime in the order they were added. An action that ends in ':' gets the
// control as its argument, any other none. Targets are held weakly.
// A touch is played as touchDown() then touchUp(inside), which is what the application does for a
// tap on the control.
class Control : public View {
  public:
    static runtime::Class* objcClass();

    explicit Control(runtime::Class* cls = objcClass());

    // addTarget:action:forControlEvents:; the same target, action and events again add nothing.
    void addTarget(const runtime::id& target, const runtime::Selector& action, ControlEvents events);
    // removeTarget:action:forControlEvents:; a nil target matches every target, an empty action
    // every action.
    void removeTarget(const runtime::id& target, const runtime::Selector& action, ControlEvents events);
    // sendActionsForControlEvents:; actions whose target is gone are skipped.
    void sendActionsForControlEvents(ControlEvents events);
    // The actions registered for any of these events, in order.
    std::vector<runtime::Selector> actionsForControlEvents(ControlEvents events) const;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    ControlState state() const;

    // A finger going down on the control, and lifting inside or outside its bounds; a disabled
    // control does nothing.
    void touchDown();
    void touchUp(bool inside);
    // A whole tap inside: touch down, then up inside.
    void tap();

  private:
    struct TargetAction {
        runtime::weak_id target;
        bool hasTarget;
        runtime::Selector action;
        ControlEvents events;
    };

    std::vector<TargetAction> m_actions;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
};

} // namespace ui
