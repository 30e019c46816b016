/*
 * Covers how an Image relates its bitmap, scale and size in points, and when making one gives
 * null.
 */
#include "platform/graphics/Image.h"

#include <cmath>
#include <gtest/gtest.h>

using graphics::Bitmap;
using graphics::Image;
using graphics::Size;

TEST(Image, SizeInPointsIsThePixelSizeOverTheScale) {
    auto bitmap = Bitmap::filled(180, 90, {0, 0, 0, 255});
    auto image = Image::imageWithBitmap(bitmap, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{60, 30}));
    EXPECT_EQ(image->scale(), 3.0);
    EXPECT_EQ(image->bitmap(), bitmap);

    // A scale that is zero, negative or not a number counts as 1, so the size equals the 180 × 90
    // pixels.
    for (double scale : {0.0, -2.0, std::nan("")})
        EXPECT_EQ(Image::imageWithBitmap(bitmap, scale)->size(), (Size{180, 90})) << scale;
    EXPECT_EQ(Image::imageWithBitmap(nullptr, 1), nullptr);
}

TEST(Image, AnImageMayHaveNoBitmap) {
    // imageWithSize takes the size as given and accepts a null bitmap, which imageWithBitmap
    // refuses.
    auto image = Image::imageWithSize({60, 60}, 3, nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bitmap(), nullptr);
    EXPECT_EQ(image->size(), (Size{60, 60}));
}

TEST(Image, ContentsOfFile) {
    std::string folder = std::string(VT_SOURCE_DIR) + "/tests/fixtures/png/";
    auto image = Image::imageWithContentsOfFile(folder + "grey-alpha.png", 2);
    ASSERT_TRUE(image);
    // At scale 2 this means the file holds 2 × 1 pixels.
    EXPECT_EQ(image->size(), (Size{1, 0.5}));
    EXPECT_EQ(Image::imageWithContentsOfFile(folder + "truncated.png", 2), nullptr);
    EXPECT_EQ(Image::imageWithContentsOfFile(folder + "absent.png", 2), nullptr);
}
