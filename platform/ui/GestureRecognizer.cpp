/*
 * Stores an action with a weakly held target and, on firing, sends it through the runtime, passing
 * the recogniser only where the selector takes an argument.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/runtime/Runtime.h"

namespace ui {

runtime::Class* GestureRecognizer::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UIGestureRecognizer", runtime::Object::objectClass());
    return cls;
}

GestureRecognizer::GestureRecognizer(const runtime::id& target, runtime::Selector action, runtime::Class* cls)
    : Object(cls), m_target(target), m_action(std::move(action)) {}

void GestureRecognizer::fire() {
    // The lock keeps the target alive until the send returns, even if the action releases its
    // other owners.
    auto target = m_target.lock();
    if (!m_enabled || !target || m_action.empty())
        return;
    if (m_action.back() == ':')
        runtime::send(target, m_action, self());
    else
        runtime::send(target, m_action);
}

} // namespace ui
