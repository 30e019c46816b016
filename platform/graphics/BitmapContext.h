#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace graphics {

// A drawing context over a caller's buffer (CGBitmapContextCreate in the device RGB colour space):
// 8-bit red, green, blue and alpha, premultiplied, a pixel's bytes in memory as R, G, B, A.
// The buffer stays the caller's and must outlive the context; destroying the context is
// CGContextRelease.
class BitmapContext {
  public:
    // kCGImageAlphaPremultipliedLast, alone or with kCGBitmapByteOrder32Big: both lay a pixel out
    // as R, G, B, A.
    static constexpr std::uint32_t premultipliedLast = 0x0001;
    static constexpr std::uint32_t premultipliedLastBigEndian = 0x4001;

    // Null, as CoreGraphics answers NULL, for a null buffer, a width or height of 0, rows shorter
    // than 4 × width bytes, or a layout other than 8 bits per component premultiplied-last.
    static std::unique_ptr<BitmapContext> create(std::uint8_t* data, std::size_t width, std::size_t height,
                                                 std::size_t bitsPerComponent, std::size_t bytesPerRow,
                                                 std::uint32_t bitmapInfo);

    std::size_t width() const { return m_width; }
    std::size_t height() const { return m_height; }

    // CGContextDrawImage: draws the bitmap into `rect`, in the context's coordinates (origin at the
    // bottom left, y up, one unit a pixel), composited source-over. The image is sampled at the
    // nearest pixel, so a rect of the bitmap's own size at an integer origin copies it pixel for pixel;
    // the image's top row lands in the buffer's first row when the rect fills the context.
    void drawImage(Rect rect, const std::shared_ptr<const Bitmap>& image);

  private:
    BitmapContext(std::uint8_t* data, std::size_t width, std::size_t height, std::size_t bytesPerRow)
        : m_data(data), m_width(width), m_height(height), m_bytesPerRow(bytesPerRow) {}

    std::uint8_t* m_data;
    std::size_t m_width;
    std::size_t m_height;
    std::size_t m_bytesPerRow;
};

} // namespace graphics
