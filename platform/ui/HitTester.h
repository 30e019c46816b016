#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

// The view a touch lands on, and the touch in that view's own coordinates.
struct Hit {
    std::shared_ptr<View> view;
    graphics::Point point;
};

// Which view takes a touch, kept apart from View. A view takes part when it is not hidden, its
// alpha is at least 0.01, it takes touches and its bounds hold the point; one that does not passes
// the touch on, with its whole subtree. Subviews are tried front to back in their own coordinates,
// and the deepest that takes the touch wins.
class HitTester {
  public:
    static constexpr double minimumAlpha = 0.01;

    // `point` in the coordinates of `view`'s bounds.
    static std::optional<Hit> hitTest(const std::shared_ptr<View>& view, graphics::Point point);
    // `screenPoint` over windows given back to front (as Application::windows() lists them): the
    // top-most window that takes the touch answers; the others pass it to the windows below.
    static std::optional<Hit> hitTest(const std::vector<std::shared_ptr<Window>>& windows,
                                      graphics::Point screenPoint);

    // A point in a superview's coordinates, in the coordinates of its subview `view`.
    static graphics::Point pointInView(const View& view, graphics::Point pointInSuperview);
};

} // namespace ui
