#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <memory>

namespace ui {

// UISwipeGestureRecognizerDirection; the values are UIKit's and a recogniser may take several.
using SwipeDirections = unsigned;
namespace SwipeDirection {
inline constexpr SwipeDirections Right = 1 << 0;
inline constexpr SwipeDirections Left = 1 << 1;
inline constexpr SwipeDirections Up = 1 << 2;
inline constexpr SwipeDirections Down = 1 << 3;
} // namespace SwipeDirection

// A swipe recogniser (UISwipeGestureRecognizer), right by default.
class SwipeGestureRecognizer : public GestureRecognizer {
  public:
    static runtime::Class* objcClass();

    SwipeGestureRecognizer(const runtime::id& target, runtime::Selector action,
                           runtime::Class* cls = objcClass());

    SwipeDirections direction() const { return m_direction; }
    void setDirection(SwipeDirections direction) { m_direction = direction; }

    // A swipe that starts on `view`: the enabled swipe recognisers of that direction on the view,
    // or else on its nearest ancestor that has one, fire in the order they were added. Answers
    // whether one fired.
    static bool deliverSwipe(const std::shared_ptr<View>& view, SwipeDirections direction);

  private:
    SwipeDirections m_direction = SwipeDirection::Right;
};

} // namespace ui
