/*
 * Finds the dominant colours of an image by counting its pixels in a three-dimensional colour
 * histogram. The image is drawn into a raw pixel buffer, each pixel is added to the cell of its
 * red, green and blue steps, and cells that no neighbour exceeds become maxima, sorted by hit
 * count. Filters then drop maxima that are too alike or too near an unwanted colour, and the rest
 * become colours. The histogram is a member that is cleared and refilled by each extraction, so
 * one object can serve only one extraction at a time.
 */
#include "Vantorilex/HSHuestack.h"

#include "platform/graphics/BitmapContext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

using graphics::Color;

constexpr int steps = HSHuestack::stepsPerChannel;

// A channel byte as a value of 0 to 1, and the histogram step of that value (its integer part of
// v × 29). Tables, so that the pixel loop divides exactly as v = byte / 255.0 does.
constexpr std::array<double, 256> channelValues = [] {
    std::array<double, 256> values{};
    for (int byte = 0; byte < 256; ++byte)
        values[byte] = byte / 255.0;
    return values;
}();

// Byte 128 is 0.502, times 29 is 14.56, so step 14. Byte 254 still falls into step 28 and only 255
// reaches step 29, so steps must be at least 30 for the indices to stay apart.
constexpr std::array<std::uint8_t, 256> channelSteps = [] {
    std::array<std::uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<std::uint8_t>(channelValues[byte] * 29);
    return table;
}();

// Straight-line distance in the unit colour cube: 0 for equal colours, about 1.73 from black to
// white. The thresholds of the filters below are measured on this scale.
double colorDistance(const HSLocalMaximum& maximum, double red, double green, double blue) {
    double dr = maximum.red() - red;
    double dg = maximum.green() - green;
    double db = maximum.blue() - blue;
    return std::sqrt((dr * dr + dg * dg) + db * db);
}

// Lets the filters treat a failed extraction like one without maxima. The result refers to the
// argument or to the static list, so the argument must outlive its use.
const HSMaximaList& orEmpty(const std::optional<HSMaximaList>& maxima) {
    static const HSMaximaList empty;
    return maxima ? *maxima : empty;
}

} // namespace

std::shared_ptr<HSHuestack> HSHuestack::init() {
    return std::make_shared<HSHuestack>(Token{});
}

HSHuestack::HSHuestack(Token) {}

void HSHuestack::clearCells() {
    m_cells.fill(HSCubeCell{});
}

// Gives four bytes per pixel, in the order red, green, blue, alpha. Null means that the size
// overflowed or memory ran out, and pixelCount is then left untouched. A null image is no failure:
// it gives a buffer of zero pixels.
std::unique_ptr<std::uint8_t[]>
HSHuestack::rawPixelDataFromImage(const std::shared_ptr<const graphics::Image>& image,
                                  std::uint32_t& pixelCount) {
    const std::shared_ptr<const graphics::Bitmap> bitmap = image ? image->bitmap() : nullptr;
    const std::size_t width = bitmap ? bitmap->width() : 0;
    const std::size_t height = bitmap ? bitmap->height() : 0;

    std::size_t count = 0;
    std::size_t bytes = 0;
    // The pixel count must also fit the 32-bit pixelCount: 65536 by 65536 pixels is one too many
    // and is refused before anything is allocated.
    if (__builtin_mul_overflow(width, height, &count) || count > std::numeric_limits<std::uint32_t>::max() ||
        __builtin_mul_overflow(count, std::size_t{4}, &bytes))
        return nullptr;
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[bytes]);
    if (!buffer)
        return nullptr;
    // The image is drawn over these zeros, so fully transparent pixels stay 0 and are later
    // counted as black.
    std::memset(buffer.get(), 0, bytes);

    // No context for an empty bitmap; the buffer then stays as it is, of zero pixels.
    if (auto context = graphics::BitmapContext::create(buffer.get(), width, height, 8, 4 * width,
                                                       graphics::BitmapContext::premultipliedLastBigEndian))
        context->drawImage({{0, 0}, {static_cast<double>(width), static_cast<double>(height)}}, bitmap);

    pixelCount = static_cast<std::uint32_t>(count);
    return buffer;
}

std::optional<HSMaximaList>
HSHuestack::findLocalMaximaInImage(const std::shared_ptr<const graphics::Image>& image,
                                   HSExtractionFlags flags) {
    // The cells still hold the previous image's sums; without this, its colours would leak into
    // the new result.
    clearCells();
    std::uint32_t pixelCount = 0;
    std::unique_ptr<std::uint8_t[]> pixels = rawPixelDataFromImage(image, pixelCount);
    if (!pixels)
        return std::nullopt;

    const bool onlyBright = flags & HSFlagOnlyBright;
    const bool onlyDark = !onlyBright && (flags & HSFlagOnlyDark);
    // Pixels are summed into the current cell's sums in registers, stored when the cell changes; the
    // additions keep their order, so the sums are those of adding pixel by pixel in memory. A pixel
    // of the same colour as the one before reuses its values and its cell.
    std::size_t current = cellCount;
    HSCubeCell sums;
    auto flush = [&] {
        if (current != cellCount)
            m_cells[current] = sums;
    };
    std::uint32_t previousColor = 0;
    bool colorCounts = false;
    bool havePrevious = false;
    double red = 0, green = 0, blue = 0;
    const std::uint8_t* pixel = pixels.get();
    for (std::uint32_t i = 0; i < pixelCount; ++i, pixel += 4) {
        // The alpha byte is not read: a pixel counts with its premultiplied colour.
        std::uint32_t color;
        std::memcpy(&color, pixel, 4);
        // Keeps the first three bytes of the pixel in memory and clears the fourth, alpha,
        // whichever byte order the machine has. Pixels that differ only in alpha thus compare as
        // the same colour.
        color &= std::endian::native == std::endian::little ? 0x00ffffffu : 0xffffff00u;
        if (!havePrevious || color != previousColor) {
            havePrevious = true;
            previousColor = color;
            red = channelValues[pixel[0]];
            green = channelValues[pixel[1]];
            blue = channelValues[pixel[2]];
            colorCounts = true;
            // The limits fall on exact bytes: 153 / 255 is 0.6 and counts as bright, while 102 /
            // 255 is 0.4 and is already too light for the dark test, which 101 passes.
            if (onlyBright && !(red >= 0.6 || green >= 0.6 || blue >= 0.6))
                colorCounts = false;
            if (onlyDark && !(red < 0.4 && green < 0.4 && blue < 0.4))
                colorCounts = false;
            if (colorCounts) {
                // Red varies fastest and blue slowest, the layout that the nested loops and
                // scanPosition below rely on.
                const std::size_t index = channelSteps[pixel[0]] + steps * channelSteps[pixel[1]] +
                                          steps * steps * channelSteps[pixel[2]];
                if (index != current) {
                    // The old cell has to be stored before current changes, because flush writes
                    // to current. Loading the new cell's sums, and not zeros, continues the count
                    // of a cell visited earlier.
                    flush();
                    current = index;
                    sums = m_cells[index];
                }
            }
        }
        // A skipped pixel leaves the loaded cell in place, so counting can resume there without a
        // store and reload.
        if (!colorCounts)
            continue;
        ++sums.hitCount;
        sums.redAcc += red;
        sums.greenAcc += green;
        sums.blueAcc += blue;
    }
    // The last cell used exists only in sums until now; without this its final run of pixels would
    // be lost.
    flush();
    pixels.reset();

    // The cells are visited in memory order, which is cheap on the cache; sorting ties by the
    // position in the scan order (red steps outermost, blue innermost) gives the list that visiting in
    // scan order and sorting stably would.
    HSMaximaList maxima;
    for (int b = 0; b < steps; ++b) {
        for (int g = 0; g < steps; ++g) {
            for (int r = 0; r < steps; ++r) {
                const std::uint32_t index = r + steps * g + steps * steps * b;
                const HSCubeCell& cell = m_cells[index];
                // Empty cells are left out, which also keeps the averages below from dividing by
                // zero.
                if (cell.hitCount == 0)
                    continue;
                bool isMaximum = true;
                for (const HSNeighbourOffset& offset : neighbourIndices) {
                    const int nr = r + offset.red;
                    const int ng = g + offset.green;
                    const int nb = b + offset.blue;
                    // Cells on the faces of the cube have fewer neighbours. Without this test, a
                    // step of -1 would land on an unrelated cell or outside the array.
                    if (nr < 0 || nr >= steps || ng < 0 || ng >= steps || nb < 0 || nb >= steps)
                        continue;
                    // Only a strictly higher neighbour disqualifies a cell, so two adjacent cells
                    // with 40 hits each both stay as maxima; the distinct filter can thin them out
                    // later.
                    if (m_cells[nr + steps * ng + steps * steps * nb].hitCount > cell.hitCount) {
                        isMaximum = false;
                        break;
                    }
                }
                if (!isMaximum)
                    continue;
                auto maximum = std::make_shared<HSLocalMaximum>();
                maximum->setCellIndex(index);
                maximum->setHitCount(cell.hitCount);
                // The colour is the mean of the pixels counted, not the centre of the cell, so it
                // is finer than the histogram's steps.
                maximum->setRed(cell.redAcc / cell.hitCount);
                maximum->setGreen(cell.greenAcc / cell.hitCount);
                maximum->setBlue(cell.blueAcc / cell.hitCount);
                // Brightness is the largest of the three means, so pure red is as bright as white.
                maximum->setBrightness(std::max({maximum->red(), maximum->green(), maximum->blue()}));
                maxima.push_back(std::move(maximum));
            }
        }
    }
    // NOTE: maxima with equal hit counts keep their scan order; with count 1 that decides the tint
    // when the two most-hit maxima tie.
    auto scanPosition = [](std::uint32_t index) {
        // Swaps the roles of red and blue in the index. The cell with only red step 1 has index 1
        // but position steps × steps, and the cell with only blue step 1 has position 1, so on
        // equal hits the blue one comes first.
        return (index % steps) * steps * steps + (index / steps % steps) * steps + index / (steps * steps);
    };
    std::sort(maxima.begin(), maxima.end(), [&](const auto& a, const auto& b) {
        if (a->hitCount() != b->hitCount())
            return a->hitCount() > b->hitCount();
        return scanPosition(a->cellIndex()) < scanPosition(b->cellIndex());
    });
    return maxima;
}

std::optional<HSMaximaList>
HSHuestack::findAndSortMaximaInImage(const std::shared_ptr<const graphics::Image>& image,
                                     HSExtractionFlags flags) {
    std::optional<HSMaximaList> maxima = findLocalMaximaInImage(image, flags);
    // Runs while the list is still in hit-count order, so that of several similar colours the most
    // frequent survives. Sorting by brightness first would change which ones are kept. A failed
    // extraction becomes an empty list here.
    if (flags & HSFlagOnlyDistinct)
        maxima = filterDistinctMaxima(maxima, 0.2);
    if (flags & HSFlagOrderByBrightness)
        return orderByBrightness(maxima);
    if (flags & HSFlagOrderByDarkness)
        return orderByDarkness(maxima);
    return maxima;
}

// The first entry is always kept, and the result keeps the input's order. The work grows with the
// square of the list's length.
HSMaximaList HSHuestack::filterDistinctMaxima(const std::optional<HSMaximaList>& maxima,
                                              double threshold) const {
    const HSMaximaList& list = orEmpty(maxima);
    HSMaximaList kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Dropped entries still count: the comparison runs over the whole input before i.
        bool distinct = true;
        // Take three greys in a row, each 0.15 from the next, and a threshold of 0.2: the second
        // goes because of the first, and the third because of the second, although it is 0.3 from
        // the first.
        for (std::size_t j = 0; j < i; ++j) {
            if (colorDistance(*list[i], list[j]->red(), list[j]->green(), list[j]->blue()) < threshold) {
                distinct = false;
                break;
            }
        }
        if (distinct)
            kept.push_back(list[i]);
    }
    return kept;
}

HSMaximaList HSHuestack::filterMaxima(const std::optional<HSMaximaList>& maxima,
                                      const graphics::Color& tooCloseToColor) const {
    // Color answers a grey colour's white for each of red, green and blue, so a colour of fewer
    // components is never read past its end.
    const double red = tooCloseToColor.red();
    const double green = tooCloseToColor.green();
    const double blue = tooCloseToColor.blue();
    HSMaximaList kept;
    for (const auto& maximum : orEmpty(maxima)) {
        // A grey with all channels at 0.25 is 0.43 from black and is dropped by the black filter;
        // one at 0.5 is 0.87 from both black and white and passes both filters.
        if (colorDistance(*maximum, red, green, blue) >= 0.5)
            kept.push_back(maximum);
    }
    return kept;
}

HSMaximaList HSHuestack::orderByBrightness(const std::optional<HSMaximaList>& maxima) const {
    HSMaximaList sorted = orEmpty(maxima);
    // A stable sort keeps equally bright maxima in their incoming order, the more frequent first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->brightness() > b->brightness(); });
    return sorted;
}

HSMaximaList HSHuestack::orderByDarkness(const std::optional<HSMaximaList>& maxima) const {
    HSMaximaList sorted = orEmpty(maxima);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->brightness() < b->brightness(); });
    return sorted;
}

// Brings the list down to at most count entries, preferring to remove similar colours before
// cutting off the tail. A list that is already short enough, or a failed one, comes back
// unchanged.
std::optional<HSMaximaList>
HSHuestack::performAdaptiveDistinctFilteringForMaxima(const std::optional<HSMaximaList>& maxima,
                                                      std::uint64_t count) const {
    if (orEmpty(maxima).size() <= count)
        return maxima;
    HSMaximaList list = *maxima;
    double threshold = 0.1;
    // The thresholds run from 0.1 in steps of 0.05 for at most ten passes, each working on what
    // the last one left.
    for (int pass = 0; pass < 10; ++pass) {
        HSMaximaList filtered = filterDistinctMaxima(list, threshold);
        // The pass that falls to count or below is thrown away, so that no more colours are lost
        // than needed. With count 4 and passes leaving 12, 6 and 3, the 6 are kept and the resize
        // takes their first four.
        if (filtered.size() <= count)
            break;
        list = std::move(filtered);
        threshold += 0.05;
    }
    // The list is longer than count here on each way out of the loop, so this only cuts and never
    // adds null entries.
    list.resize(static_cast<std::size_t>(count));
    return list;
}

// A failed extraction and an image without maxima both end as an empty vector, so callers cannot
// tell them apart.
std::vector<Color> HSHuestack::colorsFromMaxima(const std::optional<HSMaximaList>& maxima) const {
    std::vector<Color> colors;
    for (const auto& maximum : orEmpty(maxima))
        colors.push_back(Color::colorWithRed(maximum->red(), maximum->green(), maximum->blue(), 1.0));
    return colors;
}

std::optional<HSMaximaList>
HSHuestack::extractAndFilterMaximaFromImage(const std::shared_ptr<const graphics::Image>& image,
                                            HSExtractionFlags flags) {
    std::optional<HSMaximaList> maxima = findAndSortMaximaInImage(image, flags);
    if (flags & HSFlagAvoidBlack)
        maxima = filterMaxima(maxima, Color::colorWithRed(0, 0, 0, 1.0));
    if (flags & HSFlagAvoidWhite)
        maxima = filterMaxima(maxima, Color::colorWithRed(1.0, 1.0, 1.0, 1.0));
    return maxima;
}

std::vector<Color> HSHuestack::extractColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                      HSExtractionFlags flags) {
    return colorsFromMaxima(extractAndFilterMaximaFromImage(image, flags));
}

// The avoided colour is checked in addition to the flags, with the same distance of 0.5.
std::vector<Color> HSHuestack::extractColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                      HSExtractionFlags flags, const Color& avoidColor) {
    return colorsFromMaxima(filterMaxima(extractAndFilterMaximaFromImage(image, flags), avoidColor));
}

std::vector<Color>
HSHuestack::extractBrightColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                         const std::optional<Color>& avoidColor, std::uint64_t count) {
    std::optional<HSMaximaList> maxima = findAndSortMaximaInImage(image, HSFlagOnlyBright);
    // Done before the list is limited, so that colours near the avoided one do not use up places
    // in count.
    if (avoidColor)
        maxima = filterMaxima(maxima, *avoidColor);
    return colorsFromMaxima(performAdaptiveDistinctFilteringForMaxima(maxima, count));
}

std::vector<Color> HSHuestack::extractDarkColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                          const std::optional<Color>& avoidColor,
                                                          std::uint64_t count) {
    // Darkness is tested per pixel while counting, so lighter pixels neither form maxima nor
    // outweigh a dark neighbour. The list stays in hit-count order, not darkest first.
    std::optional<HSMaximaList> maxima = findAndSortMaximaInImage(image, HSFlagOnlyDark);
    if (avoidColor)
        maxima = filterMaxima(maxima, *avoidColor);
    return colorsFromMaxima(performAdaptiveDistinctFilteringForMaxima(maxima, count));
}

// The flags act first and the limit last, so fewer than count colours come back when the filters
// leave fewer.
std::vector<Color> HSHuestack::extractColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                      HSExtractionFlags flags, std::uint64_t count) {
    return colorsFromMaxima(
        performAdaptiveDistinctFilteringForMaxima(extractAndFilterMaximaFromImage(image, flags), count));
}
