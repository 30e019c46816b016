#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <optional>

namespace lottie {
class AnimationView;
}

namespace render {

// One thing the compositor draws, in pixels of the screen: a view's background colour, or an
// animation view's current frame. Alpha is the view's presented alpha times its ancestors'.
struct Layer {
    graphics::Rect rect;
    std::optional<graphics::Color> color;
    lottie::AnimationView* animation = nullptr;
    double alpha = 1;
    double cornerRadius = 0;
    friend bool operator==(const Layer&, const Layer&) = default;
};

} // namespace render
