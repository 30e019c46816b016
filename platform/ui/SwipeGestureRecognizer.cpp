/*
 * Delivers a swipe by climbing from the touched view through its superviews until one has enabled
 * recognisers for the direction. That view's matches all fire and the climb ends, so ancestors
 * further up don't see the swipe.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/View.h"

#include <vector>

namespace ui {

runtime::Class* SwipeGestureRecognizer::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UISwipeGestureRecognizer", GestureRecognizer::objcClass());
    return cls;
}

SwipeGestureRecognizer::SwipeGestureRecognizer(const runtime::id& target, runtime::Selector action,
                                               runtime::Class* cls)
    : GestureRecognizer(target, std::move(action), cls) {}

bool SwipeGestureRecognizer::deliverSwipe(const std::shared_ptr<View>& view, SwipeDirections direction) {
    for (auto current = view; current; current = current->superview()) {
        // Matches are gathered before any fires, because an action may change the view's
        // recognisers; the shared pointers also keep them alive meanwhile.
        std::vector<std::shared_ptr<SwipeGestureRecognizer>> matching;
        for (const auto& recognizer : current->gestureRecognizers()) {
            auto swipe = std::dynamic_pointer_cast<SwipeGestureRecognizer>(recognizer);
            // Directions are bits: a recogniser for Right and Left holds 3, and 3 & 2 matches a
            // left swipe.
            if (swipe && swipe->isEnabled() && (swipe->direction() & direction))
                matching.push_back(swipe);
        }
        if (matching.empty())
            continue;
        for (const auto& swipe : matching)
            swipe->fire();
        return true;
    }
    return false;
}

} // namespace ui
