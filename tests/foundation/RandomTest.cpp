/*
 * Checks the range and rough evenness of randomUniform, and the scoped overrides that replace its
 * source with a list or a function. The innermost live override answers, and when it ends the
 * outer one resumes where it had stopped.
 */
#include "platform/foundation/Random.h"

#include <array>
#include <gtest/gtest.h>

using foundation::randomUniform;
using foundation::ScopedRandomOverride;

TEST(Random, UniformDrawsStayBelowTheBoundAndReachEveryValue) {
    EXPECT_EQ(randomUniform(0), 0u);
    EXPECT_EQ(randomUniform(1), 0u);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        std::uint32_t draw = randomUniform(3);
        // This has to be an ASSERT, because a draw of 3 or more would index past the end of
        // `seen`.
        ASSERT_LT(draw, 3u);
        ++seen[draw];
    }
    // Each of three values 1000 times on average; 700 is far outside any plausible spread.
    for (int count : seen)
        EXPECT_GT(count, 700);
}

TEST(Random, OverridesAnswerInTurnNestAndEnd) {
    {
        ScopedRandomOverride draws({0, 1, 2});
        EXPECT_EQ(randomUniform(3), 0u);
        EXPECT_EQ(randomUniform(3), 1u);
        {
            std::uint32_t askedBound = 0;
            ScopedRandomOverride inner([&](std::uint32_t bound) {
                askedBound = bound;
                return 7u;
            });
            // The source answers 7, which comes out as 2, the remainder after dividing by 5.
            EXPECT_EQ(randomUniform(5), 2u) << "brought below the bound";
            EXPECT_EQ(askedBound, 5u);
            EXPECT_EQ(randomUniform(0), 0u) << "a bound of 0 never asks the source";
        }
        // The inner draws used up nothing from this list, so its third entry is next; after that
        // it wraps round to 0.
        EXPECT_EQ(randomUniform(3), 2u);
        EXPECT_EQ(randomUniform(3), 0u) << "starts over";
    }
    ScopedRandomOverride empty(std::vector<std::uint32_t>{});
    EXPECT_EQ(randomUniform(3), 0u);
}
