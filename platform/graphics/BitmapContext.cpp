#include "platform/graphics/BitmapContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace graphics {

namespace {

// x / 255 rounded to the nearest integer; 255 is odd, so there is never a tie.
inline unsigned divide255(unsigned x) {
    return (x + 127) / 255;
}

// The first whole pixel index whose centre lies at or after `edge`, within 0 to limit.
std::size_t firstCentreFrom(double edge, std::size_t limit) {
    double index = std::ceil(edge - 0.5);
    if (!(index > 0))
        return 0;
    return index >= static_cast<double>(limit) ? limit : static_cast<std::size_t>(index);
}

// Source-over of one straight-alpha pixel onto a premultiplied one.
inline void composite(const std::uint8_t* source, std::uint8_t* out) {
    unsigned alpha = source[3];
    if (alpha == 0)
        return;
    if (alpha == 255) {
        std::memcpy(out, source, 4);
        return;
    }
    unsigned keep = 255 - alpha;
    out[0] = static_cast<std::uint8_t>(divide255(source[0] * alpha) + divide255(out[0] * keep));
    out[1] = static_cast<std::uint8_t>(divide255(source[1] * alpha) + divide255(out[1] * keep));
    out[2] = static_cast<std::uint8_t>(divide255(source[2] * alpha) + divide255(out[2] * keep));
    out[3] = static_cast<std::uint8_t>(alpha + divide255(out[3] * keep));
}

} // namespace

std::unique_ptr<BitmapContext> BitmapContext::create(std::uint8_t* data, std::size_t width,
                                                     std::size_t height, std::size_t bitsPerComponent,
                                                     std::size_t bytesPerRow, std::uint32_t bitmapInfo) {
    if (!data || width == 0 || height == 0 || bitsPerComponent != 8)
        return nullptr;
    if (bitmapInfo != premultipliedLast && bitmapInfo != premultipliedLastBigEndian)
        return nullptr;
    if (width > bytesPerRow / 4)
        return nullptr;
    return std::unique_ptr<BitmapContext>(new BitmapContext(data, width, height, bytesPerRow));
}

void BitmapContext::drawImage(Rect rect, const std::shared_ptr<const Bitmap>& image) {
    if (!image || !(rect.width() > 0) || !(rect.height() > 0) || !std::isfinite(rect.minX()) ||
        !std::isfinite(rect.minY()) || !std::isfinite(rect.maxX()) || !std::isfinite(rect.maxY()))
        return;

    // Columns and buffer rows whose pixel centres fall inside the rect. Buffer row r has its centre
    // at y = height - r - 0.5.
    std::size_t x0 = firstCentreFrom(rect.minX(), m_width);
    std::size_t x1 = firstCentreFrom(rect.maxX(), m_width);
    double height = static_cast<double>(m_height);
    std::size_t r0 = firstCentreFrom(height - rect.maxY(), m_height);
    std::size_t r1 = firstCentreFrom(height - rect.minY(), m_height);
    if (x0 >= x1 || r0 >= r1)
        return;

    const std::size_t imageWidth = image->width();
    const std::size_t imageHeight = image->height();
    auto sample = [](double offset, double extent, std::size_t count) {
        double index = std::floor(offset / extent * static_cast<double>(count));
        if (!(index > 0))
            return std::size_t{0};
        return std::min(count - 1, static_cast<std::size_t>(index));
    };
    std::vector<std::size_t> sourceColumn(x1 - x0);
    for (std::size_t x = x0; x < x1; ++x)
        sourceColumn[x - x0] = sample(static_cast<double>(x) + 0.5 - rect.minX(), rect.width(), imageWidth);

    // A filled bitmap reads its one pixel everywhere; a stored one reads its rows directly, and when
    // its columns land one to one, copies runs of opaque pixels whole.
    const std::uint8_t* stored = image->isFilled() ? nullptr : image->bytes().data();
    const Pixel fill = image->pixel(0, 0);
    const std::uint8_t fillBytes[4] = {fill.red, fill.green, fill.blue, fill.alpha};
    bool oneToOne = stored != nullptr;
    for (std::size_t i = 1; oneToOne && i < sourceColumn.size(); ++i)
        oneToOne = sourceColumn[i] == sourceColumn[0] + i;
    const std::size_t columns = x1 - x0;
    for (std::size_t r = r0; r < r1; ++r) {
        double centre = height - static_cast<double>(r) - 0.5;
        std::size_t sourceRow = sample(rect.maxY() - centre, rect.height(), imageHeight);
        const std::uint8_t* sourceBytes = stored ? stored + sourceRow * imageWidth * 4 : nullptr;
        std::uint8_t* out = m_data + r * m_bytesPerRow + x0 * 4;
        if (oneToOne) {
            const std::uint8_t* source = sourceBytes + sourceColumn[0] * 4;
            for (std::size_t i = 0; i < columns;) {
                std::size_t run = i;
                while (run < columns && source[run * 4 + 3] == 255)
                    ++run;
                if (run > i) {
                    std::memcpy(out + i * 4, source + i * 4, (run - i) * 4);
                    i = run;
                    continue;
                }
                composite(source + i * 4, out + i * 4);
                ++i;
            }
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i)
            composite(stored ? sourceBytes + sourceColumn[i] * 4 : fillBytes, out + i * 4);
    }
}

} // namespace graphics
