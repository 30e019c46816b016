/*
 * Registers the runtime class on the first objcClass call and hands the chosen class to the Object
 * base.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/BarButtonItem.h"

namespace ui {

runtime::Class* NavigationItem::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UINavigationItem", runtime::Object::objectClass());
    return cls;
}

NavigationItem::NavigationItem(runtime::Class* cls) : Object(cls) {}

} // namespace ui
