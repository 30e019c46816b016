/*
 * Stores target-action pairs, messages them when events occur, and plays touches as state changes
 * followed by events. touchDown() starts tracking and highlights the control; touchUp() acts only
 * while tracking, ends both and reports whether the finger lifted inside. Both send through
 * sendActionsForControlEvents().
 */
#include "platform/ui/Control.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace ui {

runtime::Class* Control::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UIControl", View::objcClass());
    return cls;
}

Control::Control(runtime::Class* cls) : View(cls) {}

void Control::addTarget(const runtime::id& target, const runtime::Selector& action, ControlEvents events) {
    if (action.empty() || events == 0)
        return;
    for (const TargetAction& entry : m_actions) {
        // hasTarget tells an entry added with a null target from one whose target has since been
        // destroyed, as both lock to null. Without it, a new null-target pair could pass for a
        // duplicate of a dead entry.
        if (entry.action == action && entry.events == events && entry.hasTarget == bool(target) &&
            entry.target.lock() == target)
            return;
    }
    m_actions.push_back({target, bool(target), action, events});
}

void Control::removeTarget(const runtime::id& target, const runtime::Selector& action, ControlEvents events) {
    for (TargetAction& entry : m_actions) {
        bool matches =
            (!target || entry.target.lock() == target) && (action.empty() || entry.action == action);
        // Clears only the given bits: an entry for TouchDown and TouchUpInside, 1 | 64 = 65, keeps
        // 64 when TouchDown is removed. Entries left with no bits are erased below.
        if (matches)
            entry.events &= ~events;
    }
    std::erase_if(m_actions, [](const TargetAction& entry) { return entry.events == 0; });
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    // Copied first: an action may add or remove targets.
    auto actions = m_actions;
    for (const TargetAction& entry : actions) {
        // Any shared bit is enough, and an entry is sent once per call even when several of its
        // events are in the set.
        if ((entry.events & events) == 0)
            continue;
        runtime::id target = entry.target.lock();
        if (!target)
            continue;
        if (entry.action.back() == ':')
            runtime::send(target, entry.action, self());
        else
            runtime::send(target, entry.action);
    }
}

std::vector<runtime::Selector> Control::actionsForControlEvents(ControlEvents events) const {
    std::vector<runtime::Selector> result;
    for (const TargetAction& entry : m_actions) {
        if (entry.events & events)
            result.push_back(entry.action);
    }
    return result;
}

ControlState Control::state() const {
    ControlState state = ControlStateValue::Normal;
    if (m_highlighted)
        state |= ControlStateValue::Highlighted;
    if (!m_enabled)
        state |= ControlStateValue::Disabled;
    if (m_selected)
        state |= ControlStateValue::Selected;
    return state;
}

void Control::touchDown() {
    if (!m_enabled)
        return;
    m_tracking = true;
    // Set before the send, so the actions already see the control highlighted.
    m_highlighted = true;
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::touchUp(bool inside) {
    // Tracking is checked rather than m_enabled, so a touch still completes when its touch-down
    // action disabled the control.
    if (!m_tracking)
        return;
    m_tracking = false;
    m_highlighted = false;
    sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::tap() {
    // An action may release the last other reference to the control; this one keeps it alive until
    // touchUp() returns.
    auto keepAlive = self();
    touchDown();
    touchUp(true);
}

} // namespace ui
