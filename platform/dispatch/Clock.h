#pragma once

#include "platform/dispatch/Forward.h"

#include <atomic>

namespace dispatch {

// The process's virtual time: nanoseconds since the run loop started or was last reset. It never
// sleeps and never reads the wall clock; only the run loop moves it, forward. Any thread may read it.
class Clock {
  public:
    static constexpr Nanoseconds perSecond = 1'000'000'000;

    Nanoseconds now() const { return m_now.load(std::memory_order_acquire); }
    double nowInSeconds() const { return toSeconds(now()); }

    // Seconds to nanoseconds, saturating at the ends of the range; not a number gives 0.
    static Nanoseconds fromSeconds(double seconds);
    static double toSeconds(Nanoseconds nanoseconds) { return static_cast<double>(nanoseconds) / perSecond; }
    // a + b without overflow.
    static Nanoseconds saturatingAdd(Nanoseconds a, Nanoseconds b);

  private:
    friend class RunLoop;
    // Moves to `time` when it lies ahead; the clock never goes back except through reset.
    void advanceTo(Nanoseconds time);
    void reset() { m_now.store(0, std::memory_order_release); }

    std::atomic<Nanoseconds> m_now{0};
};

} // namespace dispatch
