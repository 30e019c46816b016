#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

#include <memory>
#include <string>

namespace graphics {

// An immutable image (UIImage): a size in points, a scale (pixels per point) and a bitmap (its
// CGImage), or no bitmap. Held as std::shared_ptr<const Image>; nil is a null pointer.
class Image {
  public:
    // The image of a bitmap: its size in points is the bitmap's pixel size divided by the scale.
    // Null for a null bitmap.
    static std::shared_ptr<const Image> imageWithBitmap(std::shared_ptr<const Bitmap> bitmap, double scale);
    // Any size, with or without a bitmap (an image whose bitmap is gone, or an empty image).
    static std::shared_ptr<const Image> imageWithSize(Size size, double scale,
                                                      std::shared_ptr<const Bitmap> bitmap);
    // A PNG file on this machine; null when it cannot be decoded.
    static std::shared_ptr<const Image> imageWithContentsOfFile(const std::string& path, double scale);

    Size size() const { return m_size; }
    double scale() const { return m_scale; }
    // The CGImage: the bitmap or null.
    const std::shared_ptr<const Bitmap>& bitmap() const { return m_bitmap; }

  private:
    Image(Size size, double scale, std::shared_ptr<const Bitmap> bitmap)
        : m_size(size), m_scale(scale), m_bitmap(std::move(bitmap)) {}

    Size m_size;
    double m_scale;
    std::shared_ptr<const Bitmap> m_bitmap;
};

} // namespace graphics
