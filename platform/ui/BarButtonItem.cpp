/*
 * Models a bar item either as a titled button with a target and an action or as a holder for a
 * custom view, and turns a press on the first kind into a runtime message.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/View.h"

namespace ui {

runtime::Class* BarButtonItem::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UIBarButtonItem", runtime::Object::objectClass());
    return cls;
}

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, const runtime::id& target,
                             runtime::Selector action, runtime::Class* cls)
    : Object(cls), m_title(std::move(title)), m_style(style), m_target(target), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView, runtime::Class* cls)
    : Object(cls), m_customView(std::move(customView)) {}

void BarButtonItem::press() {
    // An empty action has to leave here, because back() below needs at least one character.
    if (m_customView || m_action.empty())
        return;
    // The strong reference keeps the target alive during the send; if it is already gone, send()
    // gets null and does nothing.
    runtime::id target = m_target.lock();
    if (m_action.back() == ':')
        runtime::send(target, m_action, self());
    else
        runtime::send(target, m_action);
}

} // namespace ui
