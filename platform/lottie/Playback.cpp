/*
 * Works out progress from an anchor, a progress paired with the time it held, plus the time
 * elapsed since as a share of the duration. Calls that change the state move the anchor to the
 * present first. Queries change nothing, so a pass that has run out keeps m_playing set until the
 * next such call clears it.
 */
#include "platform/lottie/Playback.h"

#include <algorithm>
#include <cmath>

namespace lottie {

Playback::Playback(double duration) : m_duration(std::isfinite(duration) && duration > 0 ? duration : 0) {}

double Playback::unwrapped(Nanoseconds now) const {
    if (!m_playing)
        return m_anchorProgress;
    // A time before the anchor counts as no time elapsed. From an anchor of 0.25 in a 4 second
    // pass, 2 seconds later gives 0.75. The division below never meets a zero duration, because
    // play() refuses to start one.
    double elapsed = static_cast<double>(std::max<Nanoseconds>(now - m_anchorTime, 0)) / 1e9;
    return m_anchorProgress + elapsed / m_duration;
}

double Playback::progress(Nanoseconds now) const {
    double position = unwrapped(now);
    if (!m_playing)
        return position;
    if (m_loops)
        return position - std::floor(position);
    return std::min(position, 1.0);
}

// Restarts the reckoning at `now`, so that a change of mode keeps the progress continuous.
void Playback::anchor(Nanoseconds now) {
    bool ended = m_playing && !m_loops && unwrapped(now) >= 1;
    // Must be read before m_anchorTime moves, or the time elapsed since the old anchor would be
    // lost.
    m_anchorProgress = progress(now);
    m_anchorTime = now;
    if (ended)
        m_playing = false;
}

void Playback::setProgress(double progress, Nanoseconds now) {
    anchor(now);
    m_anchorProgress = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
}

void Playback::setLoops(bool loops, Nanoseconds now) {
    // Anchored under the old mode: a looping pass at 2.3 is folded to 0.3 before looping ends.
    // Without this it would jump straight to 1.
    anchor(now);
    m_loops = loops;
}

bool Playback::isPlaying(Nanoseconds now) const {
    return m_playing && (m_loops || unwrapped(now) < 1);
}

void Playback::play(Nanoseconds now) {
    if (m_duration <= 0)
        return;
    anchor(now);
    // A running pass just goes on. One that had ended was marked stopped by anchor(), so it
    // continues below and starts over from 0.
    if (m_playing)
        return;
    if (m_anchorProgress >= 1)
        m_anchorProgress = 0;
    m_playing = true;
}

void Playback::stop(Nanoseconds now) {
    anchor(now);
    m_playing = false;
}

} // namespace lottie
