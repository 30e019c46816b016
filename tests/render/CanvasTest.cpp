/*
 * Tests the pixel canvas through its drawing calls and what can be read back from it. Drawing
 * blends premultiplied buffers over the canvas and marks the changed tiles in a mask; copying
 * those tiles from another canvas undoes the change. The rest deals with the edges: sizes and
 * buffers that must be refused without touching a pixel, and the step from premultiplied storage
 * to the straight alpha of a PNG.
 */
#include "platform/render/Canvas.h"

#include <gtest/gtest.h>
#include <limits>

using graphics::Color;
using graphics::Pixel;
using render::Canvas;
using render::TileMask;

namespace {

const Pixel black{0, 0, 0, 255};

} // namespace

TEST(Canvas, SizesOutsideTheLimitsMakeAnEmptyCanvasThatIgnoresDrawing) {
    // Two sizes have an empty side. 20000 x 10 is just 200,000 pixels, so it is refused for the
    // length of its side and not for its area.
    for (auto [width, height] :
         {std::pair<std::size_t, std::size_t>{0, 10}, {10, 0}, {20000, 10}, {10000, 10000}}) {
        Canvas canvas(width, height);
        EXPECT_TRUE(canvas.isEmpty());
        EXPECT_EQ(canvas.width(), 0u);
        canvas.fill(Color::whiteColor());
        canvas.fillRect({{0, 0}, {5, 5}}, Color::whiteColor());
        EXPECT_EQ(canvas.bitmap(), nullptr);
        EXPECT_FALSE(canvas.writePNGFile(testing::TempDir() + "empty-canvas.png"));
    }
}

TEST(Canvas, BlendingDrawsSourceOverAndMarksOnlyTheTilesItTouched) {
    Canvas canvas(200, 100);
    canvas.fill(Color::blackColor());
    TileMask touched(200, 100);
    // A 140 x 10 buffer, transparent but for one half-transparent white pixel at (130, 5).
    std::vector<std::uint32_t> words(140 * 10, 0);
    auto* rgba = reinterpret_cast<std::uint8_t*>(words.data());
    // Four bytes a pixel: (5 * 140 + 130) * 4 is byte 3320.
    std::uint8_t* pixel = rgba + (5 * 140 + 130) * 4;
    // Premultiplied, so white at half alpha has 128 in the colour channels too, not 255.
    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 128;
    // Drawn at (10, 60), the buffer's pixel (130, 5) lands on (140, 65). Over black this gives 128
    // in each colour, and the alpha stays at 255.
    canvas.blendPremultiplied(rgba, 140, 10, 140 * 4, 10, 60, 1, touched);
    EXPECT_EQ(canvas.pixel(140, 65), (Pixel{128, 128, 128, 255}));
    EXPECT_EQ(canvas.pixel(139, 65), black);
    // The buffer itself begins at x 10, in column 0, yet that tile stays unmarked: transparent
    // pixels do not mark the tiles they cover.
    for (std::size_t row = 0; row < touched.rows(); ++row)
        for (std::size_t column = 0; column < touched.columns(); ++column)
            EXPECT_EQ(touched.isMarked(column, row), column == 2 && row == 1) << column << ", " << row;

    // The marked tiles of the clean picture put it back.
    Canvas clean(200, 100);
    clean.fill(Color::blackColor());
    canvas.copyTiles(clean, touched);
    EXPECT_TRUE(std::ranges::equal(canvas.bytes(), clean.bytes()));
}

TEST(Canvas, BuffersThatCannotBeDrawnChangeNothing) {
    Canvas canvas(16, 16);
    canvas.fill(Color::blackColor());
    TileMask touched(16, 16);
    // Opaque white on a black canvas, so a single pixel that got through would show.
    std::vector<std::uint32_t> words(8 * 8, 0xffffffffu);
    auto* rgba = reinterpret_cast<std::uint8_t*>(words.data());
    // An offset this large puts the clipping arithmetic at risk of overflow; it must not wrap
    // round into the canvas.
    const long huge = std::numeric_limits<long>::max() / 2;
    canvas.blendPremultiplied(nullptr, 8, 8, 32, 0, 0, 1, touched);
    canvas.blendPremultiplied(rgba, 8, 8, 16, 0, 0, 1, touched); // rows too short
    // Starts at x 16, one past the last column. The next call ends just before (0, 0), as 8 pixels
    // from -8 reach no further than -1.
    canvas.blendPremultiplied(rgba, 8, 8, 32, 16, 0, 1, touched);
    canvas.blendPremultiplied(rgba, 8, 8, 32, -8, -8, 1, touched);
    canvas.blendPremultiplied(rgba, 8, 8, 32, 0, huge, 1, touched);
    canvas.blendPremultiplied(rgba, 8, 8, 32, 0, 0, 0, touched);
    canvas.blendPremultiplied(rgba, 8, 8, 32, 0, 0, std::numeric_limits<double>::quiet_NaN(), touched);
    TileMask none;
    canvas.blendPremultiplied(rgba, 8, 8, 32, 0, 0, 1, none); // a mask smaller than the canvas
    canvas.drawPremultiplied(rgba + 1, 4, 4, 32, 0, 0);       // not word-aligned
    canvas.fillRect({{std::numeric_limits<double>::infinity(), 0}, {4, 4}}, Color::whiteColor());
    canvas.fillRect({{0, 0}, {-4, 4}}, Color::whiteColor());
    for (std::size_t y = 0; y < 16; ++y)
        for (std::size_t x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.pixel(x, y), black) << x << ", " << y;
    // Reading outside the canvas gives a default pixel.
    EXPECT_EQ(canvas.pixel(99, 99), Pixel{});
}

TEST(Canvas, APNGKeepsStraightAlphaWhereTheCanvasIsNotOpaque) {
    Canvas canvas(4, 2);
    // The canvas is still transparent here, so half-alpha red is stored with its red halved as
    // well. The file must hold the full 255 with alpha 128, and the untouched right half stays at
    // zero.
    canvas.fillRect({{0, 0}, {2, 2}}, Color::colorWithRed(1, 0, 0, 1), 0.5);
    const std::string path = testing::TempDir() + "canvas-alpha.png";
    ASSERT_TRUE(canvas.writePNGFile(path));
    auto image = graphics::Bitmap::decodePNGFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(image->pixel(3, 1), (Pixel{0, 0, 0, 0}));
}
