/*
 * Finds the view under a touch by walking the view tree depth first, turning the point into each
 * child's coordinates on the way down. The window overload starts one such walk per window,
 * front-most first.
 */
#include "platform/ui/HitTester.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

// Adding the bounds origin accounts for scrolling: with a frame at y 100 and bounds starting at y
// 50, a touch at y 120 becomes 120 - 100 + 50 = 70.
graphics::Point HitTester::pointInView(const View& view, graphics::Point pointInSuperview) {
    graphics::Rect frame = view.frame();
    graphics::Rect bounds = view.bounds();
    return {pointInSuperview.x - frame.origin.x + bounds.origin.x,
            pointInSuperview.y - frame.origin.y + bounds.origin.y};
}

std::optional<Hit> HitTester::hitTest(const std::shared_ptr<View>& view, graphics::Point point) {
    // This runs before the subviews are tried, so a child that sticks out of its parent takes no
    // touch there.
    if (!view || view->isHidden() || view->alpha() < minimumAlpha || !view->isUserInteractionEnabled() ||
        !view->bounds().contains(point))
        return std::nullopt;
    const auto& subviews = view->subviews();
    // Later subviews lie in front, hence the reverse order.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto hit = hitTest(*it, pointInView(**it, point)))
            return hit;
    }
    return Hit{view, point};
}

std::optional<Hit> HitTester::hitTest(const std::vector<std::shared_ptr<Window>>& windows,
                                      graphics::Point screenPoint) {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!*it)
            continue;
        if (auto hit = hitTest(*it, pointInView(**it, screenPoint)))
            return hit;
    }
    return std::nullopt;
}

} // namespace ui
