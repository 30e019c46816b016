/*
 * Times animations on the main run loop's clock and keeps a stack of those whose blocks are
 * running. run pushes an animation, calls the block so that setters find it through current, pops
 * it and then schedules the completion. Nothing is stepped frame by frame; interpolate works out a
 * value when asked.
 */
#include "platform/ui/ViewAnimation.h"

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"

#include <cmath>

namespace ui {

// A negative duration counts as 0, so the end never lies before the start.
ViewAnimation::ViewAnimation(dispatch::Nanoseconds start, dispatch::Nanoseconds duration)
    : m_start(start), m_end(dispatch::Clock::saturatingAdd(start, duration > 0 ? duration : 0)) {}

std::vector<std::shared_ptr<ViewAnimation>>& ViewAnimation::stack() {
    // Main thread only, like every view.
    static std::vector<std::shared_ptr<ViewAnimation>> animations;
    return animations;
}

std::shared_ptr<ViewAnimation> ViewAnimation::current() {
    return stack().empty() ? nullptr : stack().back();
}

void ViewAnimation::run(double duration, const std::function<void()>& animations,
                        std::function<void(bool finished)> completion) {
    dispatch::RunLoop& loop = dispatch::RunLoop::main();
    dispatch::Nanoseconds length = std::isfinite(duration) ? dispatch::Clock::fromSeconds(duration) : 0;
    auto animation = std::make_shared<ViewAnimation>(loop.now(), length);
    if (animations) {
        struct Scope {
            explicit Scope(std::shared_ptr<ViewAnimation> animation) {
                stack().push_back(std::move(animation));
            }
            // Popping in a destructor keeps the stack right even when the block throws, and gives
            // an outer block its animation back after a nested one.
            ~Scope() { stack().pop_back(); }
        } scope(animation);
        animations();
    }
    if (completion) {
        // The capture keeps the animation alive after views have dropped it, and its superseded
        // flag is read only when the completion fires.
        loop.schedule(animation->end() - animation->start(), [animation, completion = std::move(completion)] {
            completion(!animation->isSuperseded());
        });
    }
}

double ViewAnimation::interpolate(double from, double to, dispatch::Nanoseconds now) const {
    // Testing the end first makes a zero-length animation answer the target and keeps the division
    // below from meeting 0. From 0 to 1 over 200 units, 50 units in gives 0.25.
    if (now >= m_end)
        return to;
    if (now <= m_start)
        return from;
    double progress = static_cast<double>(now - m_start) / static_cast<double>(m_end - m_start);
    return from + (to - from) * progress;
}

} // namespace ui
