#pragma once

#include "platform/graphics/Color.h"
#include "platform/runtime/Forward.h"

namespace ui {

// UIColor's named colours as a runtime class ("UIColor"), for code that asks for a colour by
// selector: "whiteColor", "lightGrayColor", and on iOS 13 and later (ui::Device)
// "systemBackgroundColor", each answering std::optional<graphics::Color>. Before iOS 13
// systemBackgroundColor is not there and the question answers nil.
class SystemColor {
  public:
    static runtime::Class* objcClass();

    static graphics::Color lightGrayColor() { return graphics::Color::colorWithWhite(2.0 / 3, 1); }
    // The light appearance's system background.
    static graphics::Color systemBackgroundColor() { return graphics::Color::whiteColor(); }
};

} // namespace ui
