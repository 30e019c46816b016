/*
 * Decodes a PNG, resamples it to the wanted pixel size and fades its alpha at the rounded corners.
 * render() checks the sizes and limits the radius before the helpers run, and they rely on that:
 * resample() divides by the width and height, and coverage() needs a radius of at most half of
 * each side. Width and height scale separately, so a source of other proportions is stretched.
 */
#include "host/springboard/IconRenderer.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using graphics::Bitmap;

namespace {

bool usable(double value) {
    return std::isfinite(value) && value > 0;
}

// How much of the pixel whose centre is (x, y) lies inside a rectangle with rounded corners.
double coverage(double x, double y, double width, double height, double radius) {
    if (radius <= 0)
        return 1;
    // The nearest point of the inner rectangle that holds the corner centres. Along a straight
    // edge this differs from the pixel in one direction only; in a corner it is the arc's centre.
    const double cx = std::clamp(x, radius, width - radius);
    const double cy = std::clamp(y, radius, height - radius);
    const double distance = std::hypot(x - cx, y - cy);
    // Gives a one-pixel soft edge. In a 60 by 60 icon with radius 10, the centre (3.5, 2.5) lies
    // about 9.92 from (10, 10) and gets about 0.58, while (0.5, 0.5) gets 0.
    return std::clamp(radius - distance + 0.5, 0.0, 1.0);
}

// Averages the source pixels under each destination pixel, premultiplied so that transparent
// pixels do not darken their neighbours.
std::vector<std::uint8_t> resample(const Bitmap& source, std::size_t width, std::size_t height,
                                   double radius) {
    std::vector<std::uint8_t> pixels(width * height * 4);
    const double stepX = static_cast<double>(source.width()) / static_cast<double>(width);
    const double stepY = static_cast<double>(source.height()) / static_cast<double>(height);
    for (std::size_t y = 0; y < height; ++y) {
        const auto y0 = static_cast<std::size_t>(static_cast<double>(y) * stepY);
        const auto y1 =
            std::max(y0 + 1, std::min(source.height(), static_cast<std::size_t>(std::ceil((y + 1) * stepY))));
        for (std::size_t x = 0; x < width; ++x) {
            const auto x0 = static_cast<std::size_t>(static_cast<double>(x) * stepX);
            // At least one column is sampled, also when enlarging. From 100 to 60 pixels the step
            // is about 1.67, so x = 1 covers columns 1 to 3; neighbouring pixels may share a
            // column.
            const auto x1 = std::max(
                x0 + 1, std::min(source.width(), static_cast<std::size_t>(std::ceil((x + 1) * stepX))));
            double red = 0, green = 0, blue = 0, alpha = 0;
            for (std::size_t sy = y0; sy < y1; ++sy) {
                for (std::size_t sx = x0; sx < x1; ++sx) {
                    const graphics::Pixel p = source.pixel(sx, sy);
                    const double a = p.alpha / 255.0;
                    red += p.red * a;
                    green += p.green * a;
                    blue += p.blue * a;
                    alpha += a;
                }
            }
            const double samples = static_cast<double>((y1 - y0) * (x1 - x0));
            const double cover =
                coverage(x + 0.5, y + 0.5, static_cast<double>(width), static_cast<double>(height), radius);
            std::uint8_t* out = &pixels[(y * width + x) * 4];
            // Dividing by the summed alpha undoes the premultiplication: an opaque red and a clear
            // pixel average to red 255 with alpha 128. With no alpha the colour stays at its
            // initial zero.
            if (alpha > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(red / alpha));
                out[1] = static_cast<std::uint8_t>(std::lround(green / alpha));
                out[2] = static_cast<std::uint8_t>(std::lround(blue / alpha));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(alpha / samples * cover * 255.0));
        }
    }
    return pixels;
}

} // namespace

std::shared_ptr<const graphics::Image> IconRenderer::render(const std::filesystem::path& pngFile,
                                                            double width, double height, double scale,
                                                            double cornerRadius) {
    if (!usable(width) || !usable(height) || !usable(scale) || !std::isfinite(cornerRadius) ||
        cornerRadius < 0)
        return nullptr;
    const double pixelWidth = std::round(width * scale);
    const double pixelHeight = std::round(height * scale);
    // Checked as doubles, before the conversion to integers. A size can be positive and still
    // round to 0, as 0.4 points at scale 1 does.
    if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > Bitmap::maximumSide ||
        pixelHeight > Bitmap::maximumSide)
        return nullptr;
    if (pngFile.empty())
        return nullptr;
    auto source = Bitmap::decodePNGFile(pngFile.string());
    if (!source)
        return nullptr;
    const auto w = static_cast<std::size_t>(pixelWidth);
    const auto h = static_cast<std::size_t>(pixelHeight);
    // A radius of 100 points at scale 3 on a 180 pixel square is cut from 300 to 90, which gives a
    // circle.
    const double radius = std::min({cornerRadius * scale, pixelWidth / 2, pixelHeight / 2});
    auto bitmap = Bitmap::withPixels(w, h, resample(*source, w, h, radius));
    return graphics::Image::imageWithBitmap(std::move(bitmap), scale);
}
