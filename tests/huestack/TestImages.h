#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace testimages {

using graphics::Pixel;

// The smallest channel byte that falls into histogram step s.
inline std::uint8_t byteForStep(int step) {
    return static_cast<std::uint8_t>((255 * step + 28) / 29);
}

inline Pixel cellPixel(int red, int green, int blue) {
    return {byteForStep(red), byteForStep(green), byteForStep(blue), 255};
}

inline std::uint32_t cellIndex(int red, int green, int blue) {
    return red + 30 * green + 900 * blue;
}

struct Run {
    Pixel pixel;
    std::size_t count;
};

// A one-row image holding each run's pixel `count` times, in order.
inline std::shared_ptr<const graphics::Image> imageOfRuns(std::initializer_list<Run> runs) {
    std::vector<std::uint8_t> bytes;
    for (const Run& run : runs) {
        for (std::size_t i = 0; i < run.count; ++i)
            bytes.insert(bytes.end(), {run.pixel.red, run.pixel.green, run.pixel.blue, run.pixel.alpha});
    }
    std::size_t width = bytes.size() / 4;
    return graphics::Image::imageWithBitmap(graphics::Bitmap::withPixels(width, 1, std::move(bytes)), 1);
}

// Every pixel stored, so the drawing path reads real pixel rows.
inline std::shared_ptr<const graphics::Image> solidImage(Pixel pixel, std::size_t width, std::size_t height,
                                                         double scale = 1) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(width * height * 4);
    for (std::size_t i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});
    return graphics::Image::imageWithBitmap(graphics::Bitmap::withPixels(width, height, std::move(bytes)),
                                            scale);
}

// A bitmap of 2^32 pixels that stores one: its pixel buffer cannot be had.
inline std::shared_ptr<const graphics::Image> unallocatableImage() {
    return graphics::Image::imageWithBitmap(graphics::Bitmap::filled(1u << 16, 1u << 16, {200, 60, 30, 255}),
                                            1);
}

} // namespace testimages
