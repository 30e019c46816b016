/*
 * Builds immutable bitmaps from raw pixels, a single colour or PNG data, and writes stored pixels
 * back out as PNG. Reading a file loads it whole and hands the bytes to the in-memory decoder,
 * whose RGBA rows then pass the same size check as a caller's own pixels. An empty pixel vector is
 * what marks a one-colour bitmap, so a stored bitmap must never have one.
 */
#include "platform/graphics/Bitmap.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <png.h>

namespace graphics {

std::shared_ptr<const Bitmap> Bitmap::withPixels(std::size_t width, std::size_t height,
                                                 std::vector<std::uint8_t> pixels) {
    if (width == 0 || height == 0)
        return nullptr;
    std::size_t count = 0;
    std::size_t bytes = 0;
    // Both products are checked for overflow, since a wrapped one could match a short vector and
    // let pixel reads run past its end. A 2 × 3 bitmap needs exactly 24 bytes.
    if (__builtin_mul_overflow(width, height, &count) || __builtin_mul_overflow(count, 4u, &bytes) ||
        pixels.size() != bytes)
        return nullptr;
    return std::shared_ptr<const Bitmap>(new Bitmap(width, height, std::move(pixels), Pixel{}));
}

std::shared_ptr<const Bitmap> Bitmap::filled(std::size_t width, std::size_t height, Pixel pixel) {
    if (width == 0 || height == 0)
        return nullptr;
    return std::shared_ptr<const Bitmap>(new Bitmap(width, height, {}, pixel));
}

std::shared_ptr<const Bitmap> Bitmap::decodePNGFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return nullptr;
    std::streamoff size = file.tellg();
    // The stream was opened at its end, so the position is the size; a failed tellg gives -1,
    // which must be refused before the unsigned cast.
    if (size <= 0 || static_cast<std::uint64_t>(size) > maximumFileSize)
        return nullptr;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()), size))
        return nullptr;
    return decodePNG(data);
}

std::shared_ptr<const Bitmap> Bitmap::decodePNG(std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > maximumFileSize)
        return nullptr;
    // libpng's simplified API keeps its setjmp error handling inside libpng, so a bad file comes back
    // as a failed call instead of a longjmp through our frames.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return nullptr;
    // Checked on the header, before the pixels are allocated.
    if (image.width == 0 || image.height == 0 || image.width > maximumSide || image.height > maximumSide ||
        std::uint64_t(image.width) * image.height > maximumPixelCount) {
        // The begun read holds libpng state, to be released here because the finishing call is
        // never made.
        png_image_free(&image);
        return nullptr;
    }
    // Set before PNG_IMAGE_SIZE, which derives the bytes per pixel from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return withPixels(image.width, image.height, std::move(pixels));
}

bool Bitmap::writePNGFile(const std::string& path) const {
    // A filled bitmap has no bytes to hand over, and a row's width × 4 components must fit in 32
    // bits.
    if (isFilled() || m_width > std::numeric_limits<png_uint_32>::max() / 4 ||
        m_height > std::numeric_limits<png_uint_32>::max())
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    bool written = png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace graphics
