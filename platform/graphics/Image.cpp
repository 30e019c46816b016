/*
 * Builds immutable images from a bitmap, an explicit size or a PNG file; whichever way is taken,
 * the scale is checked before it is stored.
 */
#include "platform/graphics/Image.h"

#include <cmath>

namespace graphics {

namespace {

// As UIKit does, a scale that is no positive number means 1.
double saneScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

} // namespace

std::shared_ptr<const Image> Image::imageWithBitmap(std::shared_ptr<const Bitmap> bitmap, double scale) {
    if (!bitmap)
        return nullptr;
    scale = saneScale(scale);
    // A 200 by 100 pixel bitmap at scale 2 gives 100 by 50 points; at scale 0 the divisor becomes
    // 1 and points equal pixels. The size is worked out before the next statement moves the bitmap
    // away.
    Size size{static_cast<double>(bitmap->width()) / scale, static_cast<double>(bitmap->height()) / scale};
    return std::shared_ptr<const Image>(new Image(size, scale, std::move(bitmap)));
}

std::shared_ptr<const Image> Image::imageWithSize(Size size, double scale,
                                                  std::shared_ptr<const Bitmap> bitmap) {
    return std::shared_ptr<const Image>(new Image(size, saneScale(scale), std::move(bitmap)));
}

std::shared_ptr<const Image> Image::imageWithContentsOfFile(const std::string& path, double scale) {
    return imageWithBitmap(Bitmap::decodePNGFile(path), scale);
}

} // namespace graphics
