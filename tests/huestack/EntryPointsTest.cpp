/*
 * Runs whole extractions through HSHuestack, from an image to a list of colours. Pixels are
 * counted into histogram cells, the local maxima come back ordered by hits, and the flags, the
 * avoided colour and the limit then filter, reorder or cut that list. The images are built from
 * runs of identical pixels, so as long as runs fall into different cells, a run's length is its
 * hit count and its colour can be predicted.
 */
#include "TestImages.h"
#include "Vantorilex/HSHuestack.h"

#include <gtest/gtest.h>

using namespace testimages;
using graphics::Color;
using graphics::Image;

namespace {

// The colour of a cell whose pixels all are `pixel`, as a mean of identical values.
void expectColor(const Color& color, Pixel pixel) {
    // Extracted colours have four components, where a grey made with colorWithWhite has two. A
    // failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(color.numberOfComponents(), 4u);
    EXPECT_NEAR(color.red(), pixel.red / 255.0, 1e-9);
    EXPECT_NEAR(color.green(), pixel.green / 255.0, 1e-9);
    EXPECT_NEAR(color.blue(), pixel.blue / 255.0, 1e-9);
    // Alpha is 1 whatever pixel.alpha says.
    EXPECT_EQ(color.alpha(), 1.0);
}

constexpr Pixel white = {255, 255, 255, 255};
constexpr Pixel black = {0, 0, 0, 255};
constexpr Pixel orange = {200, 60, 30, 255};
// Near white (0.43 from white), a shade within 0.2 of it but 0.56 from white, and a blue.
constexpr Pixel paleGrey = {191, 191, 191, 255};
// Blue 145 against 191 is 46/255 = 0.18 from the pale grey, close enough for the distinct filter
// to drop it.
constexpr Pixel paleShade = {191, 191, 145, 255};
constexpr Pixel blue = {51, 102, 204, 255};

class EntryPoints : public testing::Test {
  protected:
    std::shared_ptr<HSHuestack> huestack = HSHuestack::init();
};

} // namespace

TEST_F(EntryPoints, NoImageOrNoPixelBufferGivesNoColours) {
    // A null image and one whose pixel buffer cannot be allocated give the same empty result.
    for (const auto& image : {std::shared_ptr<const Image>(), unallocatableImage()}) {
        EXPECT_TRUE(huestack->extractColorsFromImage(image, 100, 1).empty());
        EXPECT_TRUE(huestack->extractColorsFromImage(image, 0).empty());
        EXPECT_TRUE(huestack->extractColorsFromImage(image, 0, Color::colorWithRed(0, 0, 0, 1)).empty());
        EXPECT_TRUE(huestack->extractBrightColorsFromImage(image, std::nullopt, 3).empty());
        EXPECT_TRUE(huestack->extractDarkColorsFromImage(image, Color::whiteColor(), 3).empty());
    }
}

TEST_F(EntryPoints, TheOverlayWindowsCallOnIcons) {
    struct Row {
        const char* name;
        std::shared_ptr<const Image> icon;
        std::optional<Pixel> tint;
    };
    // The limit of one applies after the avoid filters. In the framed icon the 500 transparent
    // pixels count as black and lead by hits, yet the orange with 300 is returned.
    const Row rows[] = {
        {"white", solidImage(white, 180, 180, 3), std::nullopt},
        {"black", solidImage(black, 180, 180, 3), std::nullopt},
        {"transparent", solidImage({255, 0, 0, 0}, 180, 180, 3), std::nullopt},
        {"orange", solidImage(orange, 180, 180, 3), orange},
        {"orange with a transparent frame", imageOfRuns({{{0, 0, 0, 0}, 500}, {orange, 300}, {white, 100}}),
         orange},
        // The pale grey falls to white; the shade fell to the grey in the distinct filter before that.
        {"pale grey and shade", imageOfRuns({{paleGrey, 50}, {paleShade, 30}}), std::nullopt},
        {"pale grey, shade and blue", imageOfRuns({{paleGrey, 50}, {paleShade, 30}, {blue, 20}}), blue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto colors = huestack->extractColorsFromImage(
            row.icon, HSFlagOnlyDistinct | HSFlagAvoidWhite | HSFlagAvoidBlack, std::uint64_t{1});
        // Asserting the size first keeps colors[0] from being read on an empty list.
        ASSERT_EQ(colors.size(), row.tint ? 1u : 0u);
        if (row.tint)
            expectColor(colors[0], *row.tint);
    }
    // Without the distinct filter the shade survives.
    auto colors = huestack->extractColorsFromImage(imageOfRuns({{paleGrey, 50}, {paleShade, 30}, {blue, 20}}),
                                                   HSFlagAvoidWhite | HSFlagAvoidBlack, std::uint64_t{1});
    ASSERT_EQ(colors.size(), 1u);
    expectColor(colors[0], paleShade);
}

TEST_F(EntryPoints, ColoursAreOpaqueEvenFromTransparentPixels) {
    // Premultiplied, the red is 255 × 128 / 255 = 128 and the blue 64. Those darker colours come
    // out, with alpha set to 1.
    auto colors = huestack->extractColorsFromImage(imageOfRuns({{{255, 0, 0, 128}, 3}, {{0, 0, 255, 64}, 2}}),
                                                   0, std::uint64_t{5});
    ASSERT_EQ(colors.size(), 2u);
    expectColor(colors[0], {128, 0, 0, 255});
    expectColor(colors[1], {0, 0, 64, 255});
}

TEST_F(EntryPoints, OrderFlags) {
    // Hits are 30, 10 and 20 and the largest channels 40, 230 and 150, so order by hits and order
    // by brightness differ.
    auto image = imageOfRuns({{{40, 40, 40, 255}, 30}, {{230, 20, 20, 255}, 10}, {{100, 150, 100, 255}, 20}});
    struct Row {
        HSExtractionFlags flags;
        std::vector<std::uint8_t> firstChannels; // green of each colour in order
    };
    // With both order flags set, brightness wins.
    const Row rows[] = {
        {0, {40, 150, 20}},
        {HSFlagOrderByBrightness, {20, 150, 40}},
        {HSFlagOrderByDarkness, {40, 150, 20}},
        {HSFlagOrderByBrightness | HSFlagOrderByDarkness, {20, 150, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        auto colors = huestack->extractColorsFromImage(image, row.flags);
        ASSERT_EQ(colors.size(), row.firstChannels.size());
        for (std::size_t i = 0; i < colors.size(); ++i)
            EXPECT_NEAR(colors[i].green(), row.firstChannels[i] / 255.0, 1e-9) << i;
    }
}

TEST_F(EntryPoints, EverySurvivorWithoutALimitAndTheAvoidColour) {
    auto image = imageOfRuns({{white, 40}, {orange, 30}, {black, 20}, {blue, 10}});
    auto survivors = huestack->extractColorsFromImage(image, HSFlagAvoidWhite | HSFlagAvoidBlack);
    ASSERT_EQ(survivors.size(), 2u);
    expectColor(survivors[0], orange);
    expectColor(survivors[1], blue);

    // The avoided colour lies about 0.03 from the orange and more than 0.8 from the others. With
    // no flags set, white and black stay.
    auto avoided = huestack->extractColorsFromImage(image, 0, Color::colorWithRed(0.8, 0.25, 0.1, 1));
    ASSERT_EQ(avoided.size(), 3u);
    expectColor(avoided[0], white);
    expectColor(avoided[1], black);
    expectColor(avoided[2], blue);

    // The flag and the avoided colour work together: one removes black, the other white.
    auto notWhite = huestack->extractColorsFromImage(image, HSFlagAvoidBlack, Color::whiteColor());
    ASSERT_EQ(notWhite.size(), 2u);
    expectColor(notWhite[0], orange);
}

TEST_F(EntryPoints, BrightAndDarkColours) {
    // A near-duplicate of white (0.17 away, in a cell of its own) and a dark grey.
    constexpr Pixel lightGrey = {230, 230, 230, 255};
    constexpr Pixel red = {200, 0, 0, 255};
    constexpr Pixel darkGrey = {20, 20, 20, 255};
    auto image = imageOfRuns({{darkGrey, 50}, {white, 40}, {lightGrey, 30}, {red, 20}});

    // Pixels are filtered before they are counted, so the dark grey's 50 hits leave no maximum.
    // The three maxima are within the limit of 5.
    auto bright = huestack->extractBrightColorsFromImage(image, std::nullopt, 5);
    ASSERT_EQ(bright.size(), 3u); // no white, black or distinct step; the dark grey is not counted
    expectColor(bright[0], white);
    expectColor(bright[1], lightGrey);
    expectColor(bright[2], red);

    auto one = huestack->extractBrightColorsFromImage(image, std::nullopt, 1);
    ASSERT_EQ(one.size(), 1u);
    expectColor(one[0], white);

    // The light grey is 0.17 from white and falls with it.
    auto avoidingWhite = huestack->extractBrightColorsFromImage(image, Color::colorWithRed(1, 1, 1, 1), 5);
    ASSERT_EQ(avoidingWhite.size(), 1u);
    expectColor(avoidingWhite[0], red);

    auto dark = huestack->extractDarkColorsFromImage(image, std::nullopt, 5);
    ASSERT_EQ(dark.size(), 1u);
    expectColor(dark[0], darkGrey);
    // 20/255 in three channels is 0.14 from black, well within the 0.5 that avoiding a colour
    // removes.
    EXPECT_TRUE(huestack->extractDarkColorsFromImage(image, Color::blackColor(), 5).empty());
}
