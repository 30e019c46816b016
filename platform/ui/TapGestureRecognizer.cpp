/*
 * Registers the tap recogniser's runtime class beneath that of GestureRecognizer and hands target
 * and action to that base, adding no state of its own.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/runtime/Runtime.h"

namespace ui {

runtime::Class* TapGestureRecognizer::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UITapGestureRecognizer", GestureRecognizer::objcClass());
    return cls;
}

TapGestureRecognizer::TapGestureRecognizer(const runtime::id& target, runtime::Selector action,
                                           runtime::Class* cls)
    : GestureRecognizer(target, std::move(action), cls) {}

} // namespace ui
