#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

#include <memory>

namespace render {

// What lies below the windows, as a simple stand-in: the home screen (a background and a grid of
// app icons) while unlocked, a dark lock screen with a clock-like bar while locked, black while the
// display's backlight is off. The host says which.
enum class Underlay { HomeScreen, LockScreen, Off };

// One app icon of the home screen: its image, or, without one, a square of its colour.
struct HomeScreenIcon {
    std::shared_ptr<const graphics::Bitmap> image;
    graphics::Color color = graphics::Color::colorWithRed(0.55, 0.55, 0.6, 1);
};

} // namespace render
