#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace graphics {

// One pixel of a bitmap: 8-bit red, green, blue and straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// An immutable image bitmap (CGImage): width × height pixels of straight-alpha RGBA8, row 0 on top.
// Held as std::shared_ptr<const Bitmap>; every factory answers null rather than a broken bitmap.
class Bitmap {
  public:
    // Files or streams larger than this are not read; decoded images may not exceed these sizes.
    static constexpr std::size_t maximumFileSize = 64u << 20;
    static constexpr std::uint32_t maximumSide = 16384;
    static constexpr std::uint64_t maximumPixelCount = 1u << 26;

    // `pixels` holds width × height × 4 bytes, rows one after another; null for any other size or
    // for a width or height of 0.
    static std::shared_ptr<const Bitmap> withPixels(std::size_t width, std::size_t height,
                                                    std::vector<std::uint8_t> pixels);
    // A bitmap of one colour. It stores that single pixel, so its size costs nothing: as with a
    // lazily decoded CGImage, its dimensions may be far larger than anything that could be drawn.
    static std::shared_ptr<const Bitmap> filled(std::size_t width, std::size_t height, Pixel pixel);

    // PNG through libpng, converted to RGBA8 whatever the file's colour type. A missing, empty,
    // truncated or corrupt file, or one whose image exceeds the size limits, gives null.
    static std::shared_ptr<const Bitmap> decodePNGFile(const std::string& path);
    static std::shared_ptr<const Bitmap> decodePNG(std::span<const std::uint8_t> data);

    // Writes an RGBA8 PNG; false when the file could not be written or the pixels are not stored.
    bool writePNGFile(const std::string& path) const;

    std::size_t width() const { return m_width; }
    std::size_t height() const { return m_height; }
    bool isFilled() const { return m_pixels.empty(); }

    Pixel pixel(std::size_t x, std::size_t y) const {
        if (m_pixels.empty())
            return m_fill;
        const std::uint8_t* p = &m_pixels[(y * m_width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The stored bytes, width × height × 4; empty for a filled bitmap.
    std::span<const std::uint8_t> bytes() const { return m_pixels; }

  private:
    Bitmap(std::size_t width, std::size_t height, std::vector<std::uint8_t> pixels, Pixel fill)
        : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_fill(fill) {}

    std::size_t m_width;
    std::size_t m_height;
    std::vector<std::uint8_t> m_pixels;
    Pixel m_fill;
};

} // namespace graphics
