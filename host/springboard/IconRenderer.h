#pragma once

#include <filesystem>
#include <memory>

namespace graphics {
class Image;
}

// Draws an app's icon file as SpringBoard hands icons out: scaled to a size in points at a scale,
// with rounded corners (pixels outside the corners transparent, their edges smoothed).
class IconRenderer {
  public:
    // Null for an unreadable file, or a size, scale or radius that is not finite, not positive
    // (radius: negative), or would exceed the bitmap limits.
    static std::shared_ptr<const graphics::Image> render(const std::filesystem::path& pngFile, double width,
                                                         double height, double scale, double cornerRadius);
};
