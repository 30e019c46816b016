#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

// A single-tap recogniser (UITapGestureRecognizer). It fires when a tap is delivered to its view,
// or to a view below it that has no tap recogniser of its own (Application::sendTap).
class TapGestureRecognizer : public GestureRecognizer {
  public:
    static runtime::Class* objcClass();

    TapGestureRecognizer(const runtime::id& target, runtime::Selector action,
                         runtime::Class* cls = objcClass());
};

} // namespace ui
