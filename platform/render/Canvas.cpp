/*
 * Draws onto one block of premultiplied pixels that cairo and this code both write, and exports it
 * as a straight-alpha bitmap or a PNG file. Shapes, gradients and scaled images go through the
 * cairo context, while whole fills, copies and tile-tracked blending write the memory directly,
 * between a surface flush and a mark-dirty call. blendPremultiplied() notes the tiles it changed
 * in a mask, and copyTiles() takes such a mask to copy just those tiles from a canvas of the same
 * size. A canvas refused for its size stays empty, and drawing on it does nothing.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <numbers>
#include <png.h>

namespace render {

// NOTE: cairo's ARGB32 is a native 32-bit word, so on a little-endian machine its bytes run B, G,
// R, A. The canvas gives cairo every colour with red and blue exchanged, and hands it RGBA buffers
// as they are: cairo then keeps the bytes in R, G, B, A order, and since compositing treats the
// colour channels alike, nothing else changes.
static_assert(std::endian::native == std::endian::little,
              "the canvas relies on cairo's little-endian byte order");

// Owns the two cairo handles; either may still be null when it is destroyed. The context goes
// first, then the surface it draws on.
struct Canvas::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    ~Cairo() {
        if (context)
            cairo_destroy(context);
        if (surface)
            cairo_surface_destroy(surface);
    }
};

namespace {

// Clamps to 0 to 1. NaN and both infinities give 0, so an infinite alpha draws nothing rather than
// drawing at full strength.
double unit(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
std::uint8_t byte(double value) {
    return static_cast<std::uint8_t>(std::lround(unit(value) * 255));
}

// The two alphas multiply, so a half-transparent colour drawn at 0.5 has an alpha of 0.25. The
// colour channels are passed unmultiplied, as cairo does the premultiplying for this call.
void setSource(cairo_t* context, const graphics::Color& color, double alpha) {
    cairo_set_source_rgba(context, unit(color.blue()), unit(color.green()), unit(color.red()),
                          unit(color.alpha()) * unit(alpha));
}

// Guards the divisions and path arithmetic of the drawing methods: a rectangle must be finite and
// have a positive width and height.
bool isDrawable(graphics::Rect rect) {
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height()) && rect.width() > 0 && rect.height() > 0;
}

// A premultiplied RGBA copy of a straight-alpha bitmap, in words for cairo.
std::vector<std::uint32_t> premultiplied(const graphics::Bitmap& bitmap) {
    std::vector<std::uint32_t> words(bitmap.width() * bitmap.height());
    auto* out = reinterpret_cast<std::uint8_t*>(words.data());
    for (std::size_t y = 0; y < bitmap.height(); ++y) {
        for (std::size_t x = 0; x < bitmap.width(); ++x, out += 4) {
            graphics::Pixel p = bitmap.pixel(x, y);
            // Adding 127 before dividing rounds to the nearest value: red 200 at alpha 128 is
            // 25600, and 25727 / 255 gives 100.
            out[0] = static_cast<std::uint8_t>((p.red * p.alpha + 127) / 255);
            out[1] = static_cast<std::uint8_t>((p.green * p.alpha + 127) / 255);
            out[2] = static_cast<std::uint8_t>((p.blue * p.alpha + 127) / 255);
            out[3] = p.alpha;
        }
    }
    return words;
}

// Divides by 255 with rounding but without a division, for products of two bytes (0 to 65025). For
// 200 * 128 = 25600, adding 128 gives 25728, then (25728 + 100) >> 8 is 100.
unsigned div255(unsigned value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

// Source-over of one premultiplied pixel, its alpha scaled by `alpha` (0 to 255).
void blendPixel(const std::uint8_t* source, std::uint8_t* target, unsigned alpha) {
    unsigned s[4] = {source[0], source[1], source[2], source[3]};
    if (alpha != 255) {
        for (unsigned& channel : s)
            channel = div255(channel * alpha);
    }
    // The share of the target that shows through. A source of red 100, alpha 128 over red 200
    // keeps 127, so the target gives div255(25400) = 100 and the sum is 200. The cap at 255 below
    // catches sums pushed over by rounding or by a colour larger than its alpha.
    const unsigned keep = 255 - std::min(255u, s[3]);
    for (int c = 0; c < 4; ++c)
        target[c] = static_cast<std::uint8_t>(std::min(255u, s[c] + div255(target[c] * keep)));
}

} // namespace

Canvas::Canvas(std::size_t width, std::size_t height) {
    // The product is taken in 64 bits so that it can't wrap where size_t is narrower. A refused
    // size returns before any pixels or cairo objects are made, which is why the other methods
    // test isEmpty() before using m_cairo.
    if (width == 0 || height == 0 || width > graphics::Bitmap::maximumSide ||
        height > graphics::Bitmap::maximumSide ||
        std::uint64_t(width) * height > graphics::Bitmap::maximumPixelCount)
        return;
    m_width = width;
    m_height = height;
    m_pixels.assign(width * height, 0);
    m_cairo = std::make_unique<Cairo>();
    // The surface borrows the canvas's own memory instead of allocating, so m_pixels must not be
    // resized or reallocated while the surface lives. Rows are packed with no padding, at width *
    // 4 bytes each.
    m_cairo->surface =
        cairo_image_surface_create_for_data(data(), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                            static_cast<int>(height), static_cast<int>(width * 4));
    m_cairo->context = cairo_create(m_cairo->surface);
}

Canvas::~Canvas() = default;

std::span<const std::uint8_t> Canvas::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(m_pixels.data()), m_pixels.size() * 4};
}

// Returns the stored premultiplied channels, not straight ones; a position outside the canvas
// gives a default pixel.
graphics::Pixel Canvas::pixel(std::size_t x, std::size_t y) const {
    if (x >= m_width || y >= m_height)
        return {};
    const std::uint8_t* p = bytes().data() + (y * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Replaces every pixel rather than blending over it, so a clear colour erases. The channels are
// stored premultiplied: full red at alpha 0.5 is written as 128, 0, 0, 128.
void Canvas::fill(const graphics::Color& color) {
    if (isEmpty())
        return;
    const double alpha = unit(color.alpha());
    const std::uint8_t bytes[4] = {byte(color.red() * alpha), byte(color.green() * alpha),
                                   byte(color.blue() * alpha), byte(alpha)};
    std::uint32_t word;
    // Copying the bytes into a word keeps their order in memory, so the fill can work on whole
    // words.
    std::memcpy(&word, bytes, 4);
    // Flushing finishes cairo's pending drawing before the memory is written by hand; marking
    // dirty afterwards tells cairo to drop anything it cached from the old pixels.
    cairo_surface_flush(m_cairo->surface);
    std::fill(m_pixels.begin(), m_pixels.end(), word);
    cairo_surface_mark_dirty(m_cairo->surface);
}

// Canvases of different sizes are left alone: the copy is one block and relies on equal row
// lengths.
void Canvas::copyFrom(const Canvas& other) {
    if (isEmpty() || other.m_width != m_width || other.m_height != m_height)
        return;
    cairo_surface_flush(m_cairo->surface);
    std::memcpy(m_pixels.data(), other.m_pixels.data(), m_pixels.size() * 4);
    cairo_surface_mark_dirty(m_cairo->surface);
}

// Adds the path only; the caller fills it or clips to it, and must have checked that the canvas is
// not empty and the rectangle is drawable.
void Canvas::roundedRectPath(graphics::Rect rect, double radius) {
    cairo_t* cr = m_cairo->context;
    // A radius is capped at half the shorter side, so 30 on a 100 by 40 rectangle becomes 20 and
    // opposite corners can't overlap. A radius that is not finite gives square corners.
    radius = std::isfinite(radius) ? std::min({radius, rect.width() / 2, rect.height() / 2}) : 0;
    if (radius <= 0) {
        cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    // Starts without a current point, otherwise cairo would join an earlier point to the first
    // arc. The arcs run clockwise from the top right corner, and cairo adds the straight edges
    // between them itself.
    cairo_new_sub_path(cr);
    cairo_arc(cr, rect.maxX() - radius, rect.minY() + radius, radius, -quarter, 0);
    cairo_arc(cr, rect.maxX() - radius, rect.maxY() - radius, radius, 0, quarter);
    cairo_arc(cr, rect.minX() + radius, rect.maxY() - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, rect.minX() + radius, rect.minY() + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void Canvas::fillRect(graphics::Rect rect, const graphics::Color& color, double alpha, double cornerRadius) {
    if (isEmpty() || !isDrawable(rect) || unit(alpha) * unit(color.alpha()) <= 0)
        return;
    cairo_t* cr = m_cairo->context;
    setSource(cr, color, alpha);
    roundedRectPath(rect, cornerRadius);
    cairo_fill(cr);
}

void Canvas::fillVerticalGradient(graphics::Rect rect, const graphics::Color& top,
                                  const graphics::Color& bottom) {
    if (isEmpty() || !isDrawable(rect))
        return;
    cairo_t* cr = m_cairo->context;
    // The gradient line runs from the top edge to the bottom edge in canvas coordinates, so the
    // first stop falls on minY and the second on maxY whatever the rectangle's height.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, rect.minY(), 0, rect.maxY());
    cairo_pattern_add_color_stop_rgba(gradient, 0, unit(top.blue()), unit(top.green()), unit(top.red()),
                                      unit(top.alpha()));
    cairo_pattern_add_color_stop_rgba(gradient, 1, unit(bottom.blue()), unit(bottom.green()),
                                      unit(bottom.red()), unit(bottom.alpha()));
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_fill(cr);
    // Gives up only this function's reference; the context holds its own for as long as the
    // gradient is its source.
    cairo_pattern_destroy(gradient);
}

void Canvas::drawBitmap(const graphics::Bitmap& bitmap, graphics::Rect rect, double alpha,
                        double cornerRadius) {
    if (isEmpty() || !isDrawable(rect) || unit(alpha) <= 0)
        return;
    // A bitmap of one colour needs no scaling or pixel copy: its first pixel is drawn as a
    // rectangle, with the same alpha and corners.
    if (bitmap.isFilled()) {
        graphics::Pixel p = bitmap.pixel(0, 0);
        fillRect(
            rect,
            graphics::Color::colorWithRed(p.red / 255.0, p.green / 255.0, p.blue / 255.0, p.alpha / 255.0),
            alpha, cornerRadius);
        return;
    }
    // cairo reads these words in place, so the vector must outlive the image surface, which is
    // destroyed before the function returns.
    std::vector<std::uint32_t> words = premultiplied(bitmap);
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_ARGB32, static_cast<int>(bitmap.width()),
        static_cast<int>(bitmap.height()), static_cast<int>(bitmap.width() * 4));
    cairo_t* cr = m_cairo->context;
    // Saving and restoring confines the clip, the transform and the source to this one drawing.
    cairo_save(cr);
    // The clip is set before the transform, since the rectangle and its radius are in canvas
    // units. After the transform one unit is one bitmap pixel: a bitmap 50 wide in a rectangle 100
    // wide is scaled by 2.
    roundedRectPath(rect, cornerRadius);
    cairo_clip(cr);
    cairo_translate(cr, rect.minX(), rect.minY());
    cairo_scale(cr, rect.width() / bitmap.width(), rect.height() / bitmap.height());
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, unit(alpha));
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// Draws at the buffer's own size, one buffer pixel to one canvas pixel, with no scaling. Rows may
// be padded, but the address and the row length must be multiples of 4 because cairo reads whole
// 32-bit words; other buffers are ignored.
void Canvas::drawPremultiplied(const std::uint8_t* rgba, std::size_t width, std::size_t height,
                               std::size_t bytesPerRow, long x, long y, double alpha, double cornerRadius) {
    if (isEmpty() || !rgba || width == 0 || height == 0 || unit(alpha) <= 0 || bytesPerRow < width * 4 ||
        width > graphics::Bitmap::maximumSide || height > graphics::Bitmap::maximumSide ||
        reinterpret_cast<std::uintptr_t>(rgba) % 4 != 0 || bytesPerRow % 4 != 0)
        return;
    // cairo only reads the buffer here.
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(rgba), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
        static_cast<int>(height), static_cast<int>(bytesPerRow));
    cairo_t* cr = m_cairo->context;
    cairo_save(cr);
    if (cornerRadius > 0) {
        roundedRectPath({{double(x), double(y)}, {double(width), double(height)}}, cornerRadius);
        cairo_clip(cr);
    }
    cairo_set_source_surface(cr, image, static_cast<double>(x), static_cast<double>(y));
    cairo_paint_with_alpha(cr, unit(alpha));
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// Blends by hand instead of through cairo so that it can report which tiles changed. It reads
// bytes, so unlike drawPremultiplied() it needs no alignment. Marks are only added, never cleared,
// which lets several calls gather in one mask. The mask must cover the whole canvas or nothing is
// drawn.
void Canvas::blendPremultiplied(const std::uint8_t* rgba, std::size_t width, std::size_t height,
                                std::size_t bytesPerRow, long x, long y, double alpha, TileMask& touched) {
    // Alpha becomes a whole step of 0 to 255 here; one that rounds to 0, such as 0.001, draws
    // nothing.
    const unsigned scaled = byte(alpha);
    if (isEmpty() || !rgba || scaled == 0 || bytesPerRow < width * 4 ||
        touched.columns() * TileMask::side < m_width || touched.rows() * TileMask::side < m_height)
        return;
    // The part of the buffer that lands on the canvas.
    const long left = std::max(x, 0L), top = std::max(y, 0L);
    // With x = -10 and a width of 50 on a wider canvas, columns 0 to 39 are drawn, and column 0
    // reads source pixel 10 through column - x.
    const long right = std::min(x + long(width), long(m_width)),
               bottom = std::min(y + long(height), long(m_height));
    if (left >= right || top >= bottom)
        return;
    cairo_surface_flush(m_cairo->surface);
    for (long row = top; row < bottom; ++row) {
        const std::uint8_t* source = rgba + std::size_t(row - y) * bytesPerRow;
        std::uint8_t* target = data() + std::size_t(row) * m_width * 4;
        const std::size_t tileRow = std::size_t(row) / TileMask::side;
        // One tile's width at a time, so that a tile is marked once per row at most.
        for (long start = left; start < right;) {
            // The next tile boundary, or the right edge if that comes first. If side were 32, a
            // start of 40 would end at (40 / 32 + 1) * 32 = 64.
            const long end =
                std::min(right, long((std::size_t(start) / TileMask::side + 1) * TileMask::side));
            bool drew = false;
            for (long column = start; column < end;) {
                // Eight transparent pixels at once.
                if (column + 8 <= end) {
                    std::uint64_t words[4];
                    // Eight pixels are 32 bytes, or four words; memcpy allows the read at an
                    // unaligned address. A block with anything in it falls through to the
                    // single-pixel step, and the test is tried again from the next column.
                    std::memcpy(words, source + std::size_t(column - x) * 4, sizeof words);
                    if ((words[0] | words[1] | words[2] | words[3]) == 0) {
                        column += 8;
                        continue;
                    }
                }
                const std::uint8_t* pixel = source + std::size_t(column - x) * 4;
                // All four channels are tested, not alpha alone: a premultiplied pixel with colour
                // but zero alpha still adds light to the target.
                if (pixel[0] | pixel[1] | pixel[2] | pixel[3]) {
                    blendPixel(pixel, target + std::size_t(column) * 4, scaled);
                    drew = true;
                }
                ++column;
            }
            if (drew)
                touched.mark(std::size_t(start) / TileMask::side, tileRow);
            start = end;
        }
    }
    cairo_surface_mark_dirty(m_cairo->surface);
}

// Both canvases must have the same size and the mask must cover it, since one offset serves for
// source and target.
void Canvas::copyTiles(const Canvas& other, const TileMask& tiles) {
    if (isEmpty() || other.m_width != m_width || other.m_height != m_height ||
        tiles.columns() * TileMask::side < m_width || tiles.rows() * TileMask::side < m_height)
        return;
    cairo_surface_flush(m_cairo->surface);
    const std::uint8_t* source = other.bytes().data();
    for (std::size_t tileRow = 0; tileRow < tiles.rows(); ++tileRow) {
        // Tiles on the bottom and right edges may reach past the canvas, so their ends are cut to
        // its size here and below.
        const std::size_t top = tileRow * TileMask::side, bottom = std::min(m_height, top + TileMask::side);
        for (std::size_t tileColumn = 0; tileColumn < tiles.columns(); ++tileColumn) {
            if (!tiles.isMarked(tileColumn, tileRow))
                continue;
            // A run of marked tiles in one go.
            std::size_t last = tileColumn;
            while (last + 1 < tiles.columns() && tiles.isMarked(last + 1, tileRow))
                ++last;
            const std::size_t left = tileColumn * TileMask::side;
            const std::size_t right = std::min(m_width, (last + 1) * TileMask::side);
            for (std::size_t row = top; row < bottom; ++row)
                std::memcpy(data() + (row * m_width + left) * 4, source + (row * m_width + left) * 4,
                            (right - left) * 4);
            // The loop's own increment then moves past the run just copied.
            tileColumn = last;
        }
    }
    cairo_surface_mark_dirty(m_cairo->surface);
}

// Works on a copy, so the canvas keeps its premultiplied pixels.
std::shared_ptr<const graphics::Bitmap> Canvas::bitmap() const {
    if (isEmpty())
        return nullptr;
    cairo_surface_flush(m_cairo->surface);
    std::vector<std::uint8_t> straight(bytes().begin(), bytes().end());
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        const unsigned alpha = straight[i + 3];
        if (alpha == 255)
            continue;
        // Undoes the premultiplying with rounding: 100 at alpha 128 gives (25500 + 64) / 128 =
        // 199. A colour that began as 200 can thus come back one step off. Zero alpha is handled
        // apart to avoid dividing by zero, and its colour becomes black.
        for (std::size_t c = 0; c < 3; ++c)
            straight[i + c] =
                alpha == 0
                    ? 0
                    : static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + alpha / 2) / alpha));
    }
    return graphics::Bitmap::withPixels(m_width, m_height, std::move(straight));
}

bool Canvas::writePNGFile(const std::string& path) const {
    if (isEmpty())
        return false;
    // Screens are opaque, and an opaque pixel reads the same premultiplied or not: their frames go
    // out as RGB straight from the canvas. Fast compression keeps recordings quick.
    const std::span<const std::uint8_t> rgba = bytes();
    bool opaque = true;
    // Looks at every fourth byte, the alpha, and stops at the first that is not 255; a single such
    // pixel sends the whole image out as RGBA.
    for (std::size_t i = 3; i < rgba.size() && opaque; i += 4)
        opaque = rgba[i] == 255;
    std::vector<std::uint8_t> rgb;
    std::shared_ptr<const graphics::Bitmap> straight;
    if (opaque) {
        rgb.resize(rgba.size() / 4 * 3);
        for (std::size_t from = 0, to = 0; from < rgba.size(); from += 4, to += 3)
            std::memcpy(&rgb[to], &rgba[from], 3);
    } else {
        straight = bitmap();
    }
    png_image image;
    // libpng expects the structure to be zeroed before its version and fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Points into rgb or straight, both declared outside the branches so that they live until the
    // write is done.
    const void* pixels = opaque ? static_cast<const void*>(rgb.data()) : straight->bytes().data();
    // The zero row stride tells libpng that the rows are packed tightly, as both buffers are. A
    // failed write comes back as false.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

} // namespace render
