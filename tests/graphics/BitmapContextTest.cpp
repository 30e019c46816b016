/*
 * Draws small bitmaps into plain byte buffers through BitmapContext and compares the bytes left
 * there. A test owns its buffer as a vector and hands create the raw pointer, so the vector has to
 * outlive the context and keep its size. Pixels are read back with at() as premultiplied RGBA,
 * while the source bitmaps hold straight alpha. Rects use y-up coordinates, but buffer rows run
 * from the top.
 */
#include "platform/graphics/BitmapContext.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using graphics::Bitmap;
using graphics::BitmapContext;
using graphics::Pixel;
using graphics::Rect;

namespace {

constexpr std::uint32_t info = BitmapContext::premultipliedLastBigEndian;

// Copies one pixel out as an array so that a comparison covers its four channels at once. width is
// the row length in pixels, padding included: with width 4, pixel (2, 1) starts at byte (1 × 4 +
// 2) × 4 = 24.
std::array<std::uint8_t, 4> at(const std::vector<std::uint8_t>& buffer, std::size_t width, std::size_t x,
                               std::size_t y) {
    const std::uint8_t* p = &buffer[(y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(BitmapContext, RefusesBuffersItCannotDrawInto) {
    std::vector<std::uint8_t> buffer(64);
    EXPECT_FALSE(BitmapContext::create(nullptr, 2, 2, 8, 8, info));
    EXPECT_FALSE(BitmapContext::create(buffer.data(), 0, 2, 8, 0, info));
    EXPECT_FALSE(BitmapContext::create(buffer.data(), 2, 0, 8, 8, info));
    EXPECT_FALSE(BitmapContext::create(buffer.data(), 2, 2, 16, 8, info));
    // Two pixels need 2 × 4 = 8 bytes a row, so 7 is one short.
    EXPECT_FALSE(BitmapContext::create(buffer.data(), 2, 2, 8, 7, info));
    EXPECT_FALSE(BitmapContext::create(buffer.data(), 2, 2, 8, 8, 0x2002)); // premultiplied first, little end
    EXPECT_TRUE(BitmapContext::create(buffer.data(), 2, 2, 8, 8, info));
    // A row may be longer than its pixels need, and the info without the byte order is accepted
    // too.
    EXPECT_TRUE(BitmapContext::create(buffer.data(), 2, 2, 8, 16, BitmapContext::premultipliedLast));
}

TEST(BitmapContext, PremultipliesRoundingToNearest) {
    struct Row {
        Pixel source;
        std::array<std::uint8_t, 4> expected;
    };
    // A channel becomes channel × alpha / 255: 254 × 1 / 255 is 0.996 and gives 1, where
    // truncation would give 0.
    const Row rows[] = {
        {{255, 255, 255, 128}, {128, 128, 128, 128}},
        {{255, 255, 255, 127}, {127, 127, 127, 127}},
        {{200, 100, 1, 255}, {200, 100, 1, 255}},
        {{200, 100, 1, 0}, {0, 0, 0, 0}},
        {{100, 50, 3, 64}, {25, 13, 1, 64}}, // 25.1, 12.55, 0.75
        {{255, 0, 254, 1}, {1, 0, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.source.red) << "," << int(row.source.alpha));
        // The buffer starts at zero, so drawing over it leaves the premultiplied source itself.
        std::vector<std::uint8_t> buffer(4);
        auto context = BitmapContext::create(buffer.data(), 1, 1, 8, 4, info);
        context->drawImage({{0, 0}, {1, 1}}, Bitmap::filled(1, 1, row.source));
        EXPECT_EQ(at(buffer, 1, 0, 0), row.expected);
    }
}

TEST(BitmapContext, CompositesSourceOverWhatTheBufferHolds) {
    std::vector<std::uint8_t> buffer = {0, 0, 255, 255, 0, 0, 255, 255};
    auto context = BitmapContext::create(buffer.data(), 2, 1, 8, 8, info);
    auto bitmap = Bitmap::withPixels(2, 1, {255, 0, 0, 128, 9, 9, 9, 0});
    context->drawImage({{0, 0}, {2, 1}}, bitmap);
    // The source premultiplies to (128, 0, 0, 128), and what lies below keeps 1 − 128/255 of
    // itself: blue 255 becomes 127, and alpha is 128 + 127 = 255.
    EXPECT_EQ(at(buffer, 2, 0, 0), (std::array<std::uint8_t, 4>{128, 0, 127, 255}));
    EXPECT_EQ(at(buffer, 2, 1, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255})); // clear leaves it
}

TEST(BitmapContext, DrawsAtPixelSizeWithTheTopRowFirst) {
    std::vector<std::uint8_t> pixels;
    for (std::uint8_t i = 0; i < 6; ++i)
        pixels.insert(pixels.end(), {i, std::uint8_t(10 * i), 0, 255});
    auto bitmap = Bitmap::withPixels(3, 2, pixels);
    std::vector<std::uint8_t> buffer(3 * 2 * 4, 0);
    BitmapContext::create(buffer.data(), 3, 2, 8, 12, info)->drawImage({{0, 0}, {3, 2}}, bitmap);
    EXPECT_EQ(buffer, pixels);

    // Rows padded beyond 4 × width keep their padding.
    std::vector<std::uint8_t> padded(2 * 16, 7);
    BitmapContext::create(padded.data(), 3, 2, 8, 16, info)->drawImage({{0, 0}, {3, 2}}, bitmap);
    // Rows of 16 bytes hold four pixels, three drawn and one of padding, hence the width of 4
    // passed to at().
    EXPECT_EQ(at(padded, 4, 2, 1), (std::array<std::uint8_t, 4>{5, 50, 0, 255}));
    EXPECT_EQ(at(padded, 4, 3, 0), (std::array<std::uint8_t, 4>{7, 7, 7, 7}));
}

TEST(BitmapContext, OffsetScaledAndClippedRects) {
    auto red = Bitmap::filled(1, 1, {255, 0, 0, 255});
    std::vector<std::uint8_t> buffer(4 * 4 * 4, 0);
    auto context = BitmapContext::create(buffer.data(), 4, 4, 8, 16, info);
    // The bottom-left quarter in the context's y-up coordinates: buffer rows 2 and 3.
    context->drawImage({{0, 0}, {2, 2}}, red);
    // The 1 × 1 bitmap stretches over the 2 × 2 rect. Column 2 and row 1 lie just outside it.
    EXPECT_EQ(at(buffer, 4, 0, 3)[0], 255);
    EXPECT_EQ(at(buffer, 4, 1, 2)[0], 255);
    EXPECT_EQ(at(buffer, 4, 2, 2)[0], 0);
    EXPECT_EQ(at(buffer, 4, 0, 1)[0], 0);
    // Far outside, infinite or empty rects draw nothing and never write out of bounds.
    context->drawImage({{-100, 50}, {3, 3}}, red);
    context->drawImage({{0, 0}, {HUGE_VAL, 4}}, red);
    context->drawImage({{0, 0}, {0, 4}}, red);
    context->drawImage({{0, 0}, {4, 4}}, nullptr);
    int painted = 0;
    for (std::size_t i = 0; i < buffer.size(); i += 4)
        painted += buffer[i] == 255;
    EXPECT_EQ(painted, 4);
    // Hanging over every edge: clipped to the buffer.
    context->drawImage({{-1, -1}, {6, 6}}, red);
    // The rect spans −1 to 5 on both axes, one pixel past each edge of the 4 × 4 buffer.
    for (std::size_t i = 0; i < buffer.size(); i += 4)
        EXPECT_EQ(buffer[i], 255);
}
