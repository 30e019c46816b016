#pragma once

#include <cstdint>

namespace lottie {

// Where playback stands in a pass (0 to 1) as time goes on. The caller passes the time, in
// nanoseconds of any clock, to every call; nothing happens between calls, so a frozen or a
// finished pass costs nothing.
class Playback {
  public:
    using Nanoseconds = std::int64_t;

    // `duration`: one pass in seconds; zero or less means there is nothing to play.
    explicit Playback(double duration);

    double duration() const { return m_duration; }

    double progress(Nanoseconds now) const;
    // Clamped to 0..1 (not a number: 0). A playing pass goes on from there.
    void setProgress(double progress, Nanoseconds now);

    bool loops() const { return m_loops; }
    void setLoops(bool loops, Nanoseconds now);

    // Playing while the clock moves the pass: always when looping, until the end otherwise.
    bool isPlaying(Nanoseconds now) const;
    // From the current progress; a pass that has run to its end starts over.
    void play(Nanoseconds now);
    // Freezes the progress where it is.
    void stop(Nanoseconds now);

  private:
    double unwrapped(Nanoseconds now) const;
    void anchor(Nanoseconds now);

    double m_duration;
    bool m_loops = false;
    bool m_playing = false;
    double m_anchorProgress = 0;
    Nanoseconds m_anchorTime = 0;
};

} // namespace lottie
