#pragma once

#include "Vantorilex/HSCubeCell.h"
#include "Vantorilex/HSExtractionFlags.h"
#include "Vantorilex/HSLocalMaximum.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// An ordered list of local maxima. Steps that can meet a failed pixel allocation take and give
// std::optional lists: an empty optional is "no list", which every step reads as an empty list.
using HSMaximaList = std::vector<std::shared_ptr<const HSLocalMaximum>>;

// One offset of `neighbourIndices`, in histogram steps.
struct HSNeighbourOffset {
    int red;
    int green;
    int blue;
};

// The colour extractor: a 30 × 30 × 30 histogram over red, green and blue, its local maxima, and
// the filters and orders that turn them into an image's dominant colours. The histogram lives in
// the object and is reused by every extraction, so one extractor serves one extraction at a time.
class HSHuestack {
    struct Token {
        explicit Token() = default;
    };

  public:
    static constexpr int stepsPerChannel = 30;
    static constexpr std::size_t cellCount = 27000;
    using Cells = std::array<HSCubeCell, cellCount>;

    // Every combination of -1, 0 and +1: red slowest, blue fastest, each through 0, +1, -1.
    // clang-format off
    static constexpr std::array<HSNeighbourOffset, 27> neighbourIndices = {{
        {0, 0, 0}, {0, 0, 1}, {0, 0, -1},
        {0, 1, 0}, {0, 1, 1}, {0, 1, -1},
        {0, -1, 0}, {0, -1, 1}, {0, -1, -1},
        {1, 0, 0}, {1, 0, 1}, {1, 0, -1},
        {1, 1, 0}, {1, 1, 1}, {1, 1, -1},
        {1, -1, 0}, {1, -1, 1}, {1, -1, -1},
        {-1, 0, 0}, {-1, 0, 1}, {-1, 0, -1},
        {-1, 1, 0}, {-1, 1, 1}, {-1, 1, -1},
        {-1, -1, 0}, {-1, -1, 1}, {-1, -1, -1},
    }};
    // clang-format on

    // `[[HSHuestack alloc] init]`. The histogram is 864 KB, so the extractor lives on the heap.
    static std::shared_ptr<HSHuestack> init();
    explicit HSHuestack(Token);
    HSHuestack(const HSHuestack&) = delete;
    HSHuestack& operator=(const HSHuestack&) = delete;
    // dealloc: the histogram is part of the object, so there is nothing else to release.
    ~HSHuestack() = default;

    // Counts the image's pixels (only the bright or only the dark ones, as the flags say) and
    // answers the histogram's local maxima, most hits first; no list when the pixel buffer cannot be
    // allocated.
    std::optional<HSMaximaList> findLocalMaximaInImage(const std::shared_ptr<const graphics::Image>& image,
                                                       HSExtractionFlags flags);
    // The local maxima, then the 0.2 distinct filter and one order as the flags say.
    std::optional<HSMaximaList> findAndSortMaximaInImage(const std::shared_ptr<const graphics::Image>& image,
                                                         HSExtractionFlags flags);
    // Keeps entry 0 and each later entry at the threshold or farther from every earlier entry of
    // the input, kept or not.
    HSMaximaList filterDistinctMaxima(const std::optional<HSMaximaList>& maxima, double threshold) const;
    // Keeps the entries at 0.5 or farther from the colour's red, green and blue.
    HSMaximaList filterMaxima(const std::optional<HSMaximaList>& maxima,
                              const graphics::Color& tooCloseToColor) const;
    // Brightest first; equally bright records keep their order.
    HSMaximaList orderByBrightness(const std::optional<HSMaximaList>& maxima) const;
    // Darkest first; equally bright records keep their order.
    HSMaximaList orderByDarkness(const std::optional<HSMaximaList>& maxima) const;
    // At most `count` entries, reached by distinct filtering with a rising threshold; a list that
    // is short enough comes back as it is.
    std::optional<HSMaximaList>
    performAdaptiveDistinctFilteringForMaxima(const std::optional<HSMaximaList>& maxima,
                                              std::uint64_t count) const;
    // One opaque colour for each record, in list order.
    std::vector<graphics::Color> colorsFromMaxima(const std::optional<HSMaximaList>& maxima) const;
    // Find and sort, then the black and the white filter as the flags say.
    std::optional<HSMaximaList>
    extractAndFilterMaximaFromImage(const std::shared_ptr<const graphics::Image>& image,
                                    HSExtractionFlags flags);

    // The entry points; each counts the image afresh and answers a list of colours, possibly empty.
    std::vector<graphics::Color> extractColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                        HSExtractionFlags flags);
    std::vector<graphics::Color> extractColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                        HSExtractionFlags flags,
                                                        const graphics::Color& avoidColor);
    std::vector<graphics::Color>
    extractBrightColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                 const std::optional<graphics::Color>& avoidColor, std::uint64_t count);
    std::vector<graphics::Color>
    extractDarkColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                               const std::optional<graphics::Color>& avoidColor, std::uint64_t count);
    // The overlay window's call: flags 100 and count 1 give the icon's tint, or nothing.
    std::vector<graphics::Color> extractColorsFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                        HSExtractionFlags flags, std::uint64_t count);

    void clearCells();
    // The image's bitmap drawn into a new zeroed buffer of premultiplied RGBA8, rows one after
    // another. Null, with `pixelCount` untouched, when the buffer cannot be allocated; a pixel count
    // beyond 32 bits counts as such a failure.
    std::unique_ptr<std::uint8_t[]> rawPixelDataFromImage(const std::shared_ptr<const graphics::Image>& image,
                                                          std::uint32_t& pixelCount);

    // The histogram as the last extraction left it.
    const Cells& cells() const { return m_cells; }

  private:
    Cells m_cells{};
};
