#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/render/TileMask.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace render {

// A drawing surface over its own buffer: premultiplied RGBA8, bytes R, G, B, A, rows width × 4
// apart, row 0 on top; coordinates are pixels with the origin at the top left. It starts
// transparent black. Drawing goes through cairo.
//
// A canvas larger than Bitmap's limits, or of width or height 0, is empty: it holds no pixels and
// every drawing call does nothing.
class Canvas {
  public:
    Canvas(std::size_t width, std::size_t height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool isEmpty() const { return m_pixels.empty(); }
    std::size_t width() const { return m_width; }
    std::size_t height() const { return m_height; }
    std::size_t bytesPerRow() const { return m_width * 4; }
    std::span<const std::uint8_t> bytes() const;
    graphics::Pixel pixel(std::size_t x, std::size_t y) const;

    // Every pixel one colour, replacing what was there.
    void fill(const graphics::Color& color);
    // The pixels of a canvas of the same size; another size changes nothing.
    void copyFrom(const Canvas& other);

    // Source-over fills, `alpha` multiplying the colour's own; a corner radius rounds the corners.
    void fillRect(graphics::Rect rect, const graphics::Color& color, double alpha = 1,
                  double cornerRadius = 0);
    void fillVerticalGradient(graphics::Rect rect, const graphics::Color& top, const graphics::Color& bottom);
    // A straight-alpha bitmap scaled into `rect` (bilinear), source-over, with rounded corners.
    void drawBitmap(const graphics::Bitmap& bitmap, graphics::Rect rect, double alpha = 1,
                    double cornerRadius = 0);
    // A premultiplied RGBA8 buffer drawn pixel for pixel with its top left at (x, y), source-over;
    // a corner radius clips it to a rounded rectangle.
    void drawPremultiplied(const std::uint8_t* rgba, std::size_t width, std::size_t height,
                           std::size_t bytesPerRow, long x, long y, double alpha = 1,
                           double cornerRadius = 0);

    // The same without cairo and without rounded corners, for sparse buffers: transparent pixels
    // cost a read, and the tiles where anything was drawn are marked in `touched` (a mask of this
    // canvas's size).
    void blendPremultiplied(const std::uint8_t* rgba, std::size_t width, std::size_t height,
                            std::size_t bytesPerRow, long x, long y, double alpha, TileMask& touched);
    // The marked tiles of a canvas of the same size; another size changes nothing.
    void copyTiles(const Canvas& other, const TileMask& tiles);

    // The pixels as a straight-alpha bitmap; null for an empty canvas.
    std::shared_ptr<const graphics::Bitmap> bitmap() const;
    bool writePNGFile(const std::string& path) const;

  private:
    struct Cairo;

    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(m_pixels.data()); }
    void roundedRectPath(graphics::Rect rect, double radius);

    std::size_t m_width = 0;
    std::size_t m_height = 0;
    // Words, so that cairo gets the 4-byte alignment it needs.
    std::vector<std::uint32_t> m_pixels;
    std::unique_ptr<Cairo> m_cairo;
};

} // namespace render
