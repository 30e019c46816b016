/*
 * Checks the timing arithmetic of a pass without any clock: the tests hand in each moment as
 * nanoseconds. A Playback is built with a duration in seconds, told to play, stop, jump or loop at
 * a given moment, and then asked for its progress and playing state at later ones. The answers
 * follow from the time handed in, so a pass can end with no call marking its end.
 */
#include "platform/lottie/Playback.h"

#include <cmath>
#include <gtest/gtest.h>

using lottie::Playback;

namespace {

constexpr Playback::Nanoseconds seconds(double value) {
    return static_cast<Playback::Nanoseconds>(value * 1e9);
}

} // namespace

TEST(Playback, NothingToPlayWithoutAPass) {
    // NaN is listed because it compares false with everything, so a plain test for zero or less
    // would let it through. These durations read back as 0.
    for (double duration : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        Playback playback(duration);
        playback.play(0);
        EXPECT_FALSE(playback.isPlaying(seconds(1)));
        EXPECT_EQ(playback.progress(seconds(1)), 0.0);
        EXPECT_EQ(playback.duration(), 0.0);
    }
}

TEST(Playback, OnePassStopsAtTheEndUnlessLooping) {
    struct Step {
        double at;
        double progress;
        bool playing;
    };
    struct Case {
        bool loops;
        std::vector<Step> steps;
    };
    // Play starts at 10 with a duration of 2, so 11.0 gives 0.5. At 12.0 the single pass is
    // already over: the end does not count as playing. Looping, 12.5 is 2.5 seconds in and wraps
    // to 0.25, and 19.0 is 9 seconds in and wraps to 0.5.
    const Case cases[] = {
        {false,
         {{10.0, 0.0, true},
          {11.0, 0.5, true},
          {11.999, 0.9995, true},
          {12.0, 1.0, false},
          {20, 1.0, false}}},
        {true, {{10.0, 0.0, true}, {11.0, 0.5, true}, {12.5, 0.25, true}, {19.0, 0.5, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops ? "looping" : "one pass");
        Playback playback(2.0);
        playback.setLoops(c.loops, 0);
        playback.play(seconds(10));
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.at);
            // One nanosecond is 5e-10 of a two-second pass, so the tolerance absorbs rounding in
            // the conversion from seconds.
            EXPECT_NEAR(playback.progress(seconds(step.at)), step.progress, 1e-9);
            EXPECT_EQ(playback.isPlaying(seconds(step.at)), step.playing);
        }
    }
}

TEST(Playback, StopFreezesAndPlayGoesOn) {
    Playback playback(2.0);
    playback.setLoops(true, 0);
    playback.play(0);
    playback.stop(seconds(0.5));
    EXPECT_FALSE(playback.isPlaying(seconds(5)));
    EXPECT_DOUBLE_EQ(playback.progress(seconds(5)), 0.25);
    playback.play(seconds(5));
    // The 4.5 seconds spent stopped do not count: 0.25 was kept, and one second of playing adds
    // 0.5.
    EXPECT_DOUBLE_EQ(playback.progress(seconds(6)), 0.75);
    // Playing while playing changes nothing.
    playback.play(seconds(6));
    // 0.25 plus 1.5 seconds makes a full pass, which wraps to 0. Had the second play restarted the
    // timing from the old 0.25, this would read 0.5.
    EXPECT_DOUBLE_EQ(playback.progress(seconds(6.5)), 0.0);
}

TEST(Playback, SetProgressClampsAndAPlayingPassGoesOnFromThere) {
    Playback playback(2.0);
    for (auto [set, read] : {std::pair{-1.0, 0.0}, {2.0, 1.0}, {std::nan(""), 0.0}, {0.3, 0.3}}) {
        playback.setProgress(set, 0);
        EXPECT_DOUBLE_EQ(playback.progress(seconds(3)), read);
    }
    playback.play(0);
    // Playing began at 0.3, left by the last loop round. The jump to 0.5 at 0.2 seconds leaves one
    // second to go, so the pass ends at 1.2.
    playback.setProgress(0.5, seconds(0.2));
    EXPECT_TRUE(playback.isPlaying(seconds(1)));
    EXPECT_DOUBLE_EQ(playback.progress(seconds(1.2)), 1.0);
    EXPECT_FALSE(playback.isPlaying(seconds(1.2)));
}

TEST(Playback, AFinishedPassStartsOverWhenPlayedAgain) {
    Playback playback(2.0);
    playback.play(0);
    EXPECT_FALSE(playback.isPlaying(seconds(3)));
    // The pass ran out at 2 seconds with no stop call. Play must notice that and rewind, or it
    // would resume at the end and finish at once.
    playback.play(seconds(3));
    EXPECT_TRUE(playback.isPlaying(seconds(3)));
    EXPECT_DOUBLE_EQ(playback.progress(seconds(4)), 0.5);
}

TEST(Playback, ChangingLoopingMidPassKeepsTheProgress) {
    Playback playback(2.0);
    playback.setLoops(true, 0);
    playback.play(0);
    playback.setLoops(false, seconds(2.5)); // a quarter into the second pass
    // The wrapped position has to be carried over when looping goes off; counted from the original
    // start, 2.5 seconds would already be past the end. The remaining 1.5 seconds then end at 4.
    EXPECT_DOUBLE_EQ(playback.progress(seconds(2.5)), 0.25);
    EXPECT_DOUBLE_EQ(playback.progress(seconds(3.5)), 0.75);
    EXPECT_FALSE(playback.isPlaying(seconds(4)));
    // A pass that ended is not revived by turning looping back on.
    playback.setLoops(true, seconds(5));
    EXPECT_FALSE(playback.isPlaying(seconds(6)));
    EXPECT_DOUBLE_EQ(playback.progress(seconds(6)), 1.0);
}
