#pragma once

#include "platform/dispatch/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// One animateWithDuration: call on the virtual clock: when it started, how long it lasts, and
// whether a later change superseded any property it animates. While its block runs it is the
// current animation, and the animatable setters of View record against it.
class ViewAnimation {
  public:
    ViewAnimation(dispatch::Nanoseconds start, dispatch::Nanoseconds duration);

    // Runs `animations` as the current animation; the completion, if any, is scheduled on the main
    // run loop `duration` seconds ahead (the next turn for 0 or less, or a duration that is not a
    // finite number).
    static void run(double duration, const std::function<void()>& animations,
                    std::function<void(bool finished)> completion);
    // The innermost animation whose block is running, or nil.
    static std::shared_ptr<ViewAnimation> current();

    dispatch::Nanoseconds start() const { return m_start; }
    dispatch::Nanoseconds end() const { return m_end; }
    bool animates() const { return m_end > m_start; }
    // Where a value moving from `from` to `to` under this animation stands at `now` (linear).
    double interpolate(double from, double to, dispatch::Nanoseconds now) const;

    bool isSuperseded() const { return m_superseded; }
    void markSuperseded() { m_superseded = true; }

  private:
    static std::vector<std::shared_ptr<ViewAnimation>>& stack();

    dispatch::Nanoseconds m_start;
    dispatch::Nanoseconds m_end;
    bool m_superseded = false;
};

} // namespace ui
