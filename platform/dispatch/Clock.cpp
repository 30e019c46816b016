/*
 * Converts seconds to whole nanoseconds and adds times with saturation, so that a huge delay pins
 * to the end of the range instead of wrapping round into the past.
 */
#include "platform/dispatch/Clock.h"

#include <cmath>
#include <limits>

namespace dispatch {

Nanoseconds Clock::fromSeconds(double seconds) {
    constexpr auto maximum = std::numeric_limits<Nanoseconds>::max();
    constexpr auto minimum = std::numeric_limits<Nanoseconds>::min();
    if (std::isnan(seconds))
        return 0;
    double nanoseconds = std::round(seconds * static_cast<double>(perSecond));
    // Doubles at the ends of the range cannot hold them exactly; compare with room to spare.
    if (nanoseconds >= static_cast<double>(maximum))
        return maximum;
    if (nanoseconds <= static_cast<double>(minimum))
        return minimum;
    return static_cast<Nanoseconds>(nanoseconds);
}

Nanoseconds Clock::saturatingAdd(Nanoseconds a, Nanoseconds b) {
    Nanoseconds sum;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<Nanoseconds>::max() : std::numeric_limits<Nanoseconds>::min();
}

// The check and the store are two separate steps, which relies on a single thread moving the
// clock.
void Clock::advanceTo(Nanoseconds time) {
    if (time > now())
        m_now.store(time, std::memory_order_release);
}

} // namespace dispatch
