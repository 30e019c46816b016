/*
 * Checks the components a Color stores and its conversion to and from hue, saturation and
 * brightness. RGB colours carry four components and greys two, yet the channel accessors and
 * hsba() work on both. Hue is a fraction of a full turn, from 0 to 1 like the other values.
 */
#include "platform/graphics/Color.h"

#include <gtest/gtest.h>

using graphics::Color;

TEST(Color, RGBColoursHaveFourComponentsAndGreysTwo) {
    Color rgb = Color::colorWithRed(0.25, 0.5, 0.75, 0.5);
    ASSERT_EQ(rgb.numberOfComponents(), 4u);
    EXPECT_EQ(rgb.components(), (std::vector<double>{0.25, 0.5, 0.75, 0.5}));
    EXPECT_EQ(rgb.red(), 0.25);
    EXPECT_EQ(rgb.green(), 0.5);
    EXPECT_EQ(rgb.blue(), 0.75);
    EXPECT_EQ(rgb.alpha(), 0.5);

    // A grey answers its white for every channel instead of reading past its two components.
    Color grey = Color::colorWithWhite(0.3, 0.8);
    ASSERT_EQ(grey.numberOfComponents(), 2u);
    EXPECT_EQ(grey.red(), 0.3);
    EXPECT_EQ(grey.green(), 0.3);
    EXPECT_EQ(grey.blue(), 0.3);
    EXPECT_EQ(grey.alpha(), 0.8);
    EXPECT_EQ(Color::blackColor().numberOfComponents(), 2u);
    EXPECT_EQ(Color::clearColor().alpha(), 0.0);
}

TEST(Color, HueSaturationBrightnessRoundTrip) {
    struct Row {
        double red, green, blue;
        double hue, saturation, brightness;
    };
    // For (0.8, 0.4, 0.2) the largest channel is 0.8 and the spread 0.6, so saturation is 0.6 /
    // 0.8 = 0.75 and hue is (0.4 − 0.2) / 0.6 / 6 = 1/18. Greys have no spread and report hue 0;
    // black also reports saturation 0, where the quotient would be 0 / 0.
    const Row rows[] = {
        {1, 0, 0, 0, 1, 1},
        {0, 1, 0, 1.0 / 3, 1, 1},
        {0, 0, 1, 2.0 / 3, 1, 1},
        {1, 0, 1, 5.0 / 6, 1, 1},
        {0.5, 0.5, 0.5, 0, 0, 0.5},
        {0, 0, 0, 0, 0, 0},
        {0.8, 0.4, 0.2, 1.0 / 18, 0.75, 0.8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.red << " " << row.green << " " << row.blue);
        auto hsba = Color::colorWithRed(row.red, row.green, row.blue, 0.25).hsba();
        ASSERT_TRUE(hsba);
        EXPECT_NEAR(hsba->hue, row.hue, 1e-12);
        EXPECT_NEAR(hsba->saturation, row.saturation, 1e-12);
        EXPECT_NEAR(hsba->brightness, row.brightness, 1e-12);
        EXPECT_EQ(hsba->alpha, 0.25);

        Color back = Color::colorWithHue(row.hue, row.saturation, row.brightness, 0.25);
        EXPECT_NEAR(back.red(), row.red, 1e-12);
        EXPECT_NEAR(back.green(), row.green, 1e-12);
        EXPECT_NEAR(back.blue(), row.blue, 1e-12);
    }
    auto grey = Color::colorWithWhite(0.6, 1).hsba();
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->saturation, 0.0);
    EXPECT_EQ(grey->brightness, 0.6);
}

TEST(Color, HueOutOfRangeIsClamped) {
    EXPECT_EQ(Color::colorWithHue(1.0, 1, 1, 1), Color::colorWithRed(1, 0, 0, 1));
    // Wrapping would turn −0.5 into 0.5, which is cyan; clamping to 0 gives red.
    EXPECT_EQ(Color::colorWithHue(-0.5, 1, 1, 1), Color::colorWithRed(1, 0, 0, 1));
    // Saturation and brightness of 2 clamp to 1 as well.
    EXPECT_EQ(Color::colorWithHue(0.5, 2, 2, 1), Color::colorWithRed(0, 1, 1, 1));
}
