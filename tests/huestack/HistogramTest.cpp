/*
 * Checks how HSHuestack turns an image into a colour histogram and finds its local maxima. Pixels
 * are premultiplied into a buffer, a channel byte picks one of 30 steps, and the cell at red + 30
 * × green + 900 × blue collects hits and channel sums. A non-empty cell is a maximum when no
 * neighbour has more hits, and its colour is the mean of what it collected. The cells belong to
 * the huestack and are cleared for each extraction, so cells() describes the latest call.
 */
#include "TestImages.h"
#include "Vantorilex/HSHuestack.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace testimages;
using graphics::Bitmap;
using graphics::Image;

namespace {

// Reduces the maxima to flat cell indices in list order, so one comparison covers both which cells
// won and how they are sorted.
std::vector<std::uint32_t> cellIndices(const HSMaximaList& maxima) {
    std::vector<std::uint32_t> indices;
    for (const auto& maximum : maxima)
        indices.push_back(maximum->cellIndex());
    return indices;
}

} // namespace

TEST(Histogram, NoImageNoBitmapOrNoPixelsGiveAnEmptyList) {
    auto huestack = HSHuestack::init();
    // These images count as having nothing to show, not as failures: the list is empty but
    // present, unlike the missing value a failed allocation gives.
    const std::shared_ptr<const Image> images[] = {
        nullptr,
        Image::imageWithSize({60, 60}, 3, nullptr),
        Image::imageWithSize({0, 60}, 3, nullptr),
    };
    for (const auto& image : images) {
        auto maxima = huestack->findLocalMaximaInImage(image, 0);
        ASSERT_TRUE(maxima.has_value());
        EXPECT_TRUE(maxima->empty());
    }
}

TEST(Histogram, APixelCountBeyond32BitsIsAFailedAllocation) {
    auto huestack = HSHuestack::init();
    // 77 is a marker: on failure the out parameter has to stay as it was.
    std::uint32_t pixelCount = 77;
    EXPECT_EQ(huestack->rawPixelDataFromImage(unallocatableImage(), pixelCount), nullptr);
    EXPECT_EQ(pixelCount, 77u);
    EXPECT_FALSE(huestack->findLocalMaximaInImage(unallocatableImage(), 0).has_value());

    // The pixel count SIZE_MAX / 2 × 3 does not even fit in size_t, and a wrapped product must not
    // pass as a usable size.
    auto overflowing = Image::imageWithBitmap(Bitmap::filled(SIZE_MAX / 2, 3, {}), 1);
    EXPECT_EQ(huestack->rawPixelDataFromImage(overflowing, pixelCount), nullptr);
    EXPECT_EQ(pixelCount, 77u);
}

TEST(Histogram, RawPixelsArePremultipliedInBufferOrder) {
    auto huestack = HSHuestack::init();
    auto image = imageOfRuns({{{255, 255, 255, 128}, 1}, {{10, 20, 30, 255}, 1}, {{90, 90, 90, 0}, 1}});
    std::uint32_t pixelCount = 0;
    auto pixels = huestack->rawPixelDataFromImage(image, pixelCount);
    ASSERT_TRUE(pixels);
    // pixelCount counts pixels, not bytes. The comparison below reads 3 × 4 bytes from the raw
    // buffer and depends on this check.
    ASSERT_EQ(pixelCount, 3u);
    const std::vector<std::uint8_t> expected = {128, 128, 128, 128, 10, 20, 30, 255, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), pixels.get()));
}

TEST(Histogram, AnOpaqueColourGivesOneMaximumInItsCell) {
    struct Row {
        std::uint8_t red, green, blue;
        std::uint32_t cellIndex;
    };
    // The step is 29 × byte / 255 rounded down. For (200, 60, 30) that is 22.7, 6.8 and 3.4, so
    // the cell is 22 + 30 × 6 + 900 × 3 = 2902.
    const Row rows[] = {
        {0, 0, 0, 0},
        {8, 9, 0, 30},                  // bytes 0 to 8 share step 0; 9 is step 1
        {254, 255, 17, 28 + 870 + 900}, // 254 is step 28, 255 step 29, 17 still step 1
        {18, 0, 255, 2 + 900 * 29},
        {200, 60, 30, 22 + 30 * 6 + 900 * 3},
    };
    auto huestack = HSHuestack::init();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.red) << "," << int(row.green) << "," << int(row.blue));
        auto maxima =
            huestack->findLocalMaximaInImage(solidImage({row.red, row.green, row.blue, 255}, 7, 5), 0);
        ASSERT_TRUE(maxima);
        ASSERT_EQ(maxima->size(), 1u);
        const HSLocalMaximum& maximum = *maxima->front();
        EXPECT_EQ(maximum.cellIndex(), row.cellIndex);
        EXPECT_EQ(maximum.hitCount(), 35u);
        EXPECT_NEAR(maximum.red(), row.red / 255.0, 1e-12);
        EXPECT_NEAR(maximum.green(), row.green / 255.0, 1e-12);
        EXPECT_NEAR(maximum.blue(), row.blue / 255.0, 1e-12);
        EXPECT_EQ(maximum.brightness(), std::max({maximum.red(), maximum.green(), maximum.blue()}));
    }
}

TEST(Histogram, EveryByteFallsIntoStep29bOver255) {
    std::vector<std::uint8_t> bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.insert(bytes.end(), {std::uint8_t(byte), 0, 0, 255});
    // Red runs once through the 256 bytes with green and blue at 0, so the cell index is the red
    // step itself.
    auto image = Image::imageWithBitmap(Bitmap::withPixels(256, 1, bytes), 1);
    auto huestack = HSHuestack::init();
    huestack->findLocalMaximaInImage(image, 0);
    // Integer division gives the exact floor. Step 0 collects the nine bytes 0 to 8, while step 29
    // is reached by 255 alone.
    std::vector<std::uint32_t> expected(30);
    for (int byte = 0; byte < 256; ++byte)
        ++expected[29 * byte / 255];
    for (int step = 0; step < 30; ++step)
        EXPECT_EQ(huestack->cells()[step].hitCount, expected[step]) << step;
}

TEST(Histogram, TransparentPixelsCountAsBlackAndHalfWhiteAsGrey) {
    auto huestack = HSHuestack::init();
    // Alpha 0 premultiplies both runs to zero whatever their colour, so 6 + 4 hits meet in cell 0.
    auto clear = huestack->findLocalMaximaInImage(imageOfRuns({{{0, 0, 0, 0}, 6}, {{255, 40, 0, 0}, 4}}), 0);
    ASSERT_EQ(clear->size(), 1u);
    EXPECT_EQ(clear->front()->cellIndex(), 0u);
    EXPECT_EQ(clear->front()->hitCount(), 10u);
    EXPECT_EQ(clear->front()->red(), 0.0);
    EXPECT_EQ(clear->front()->brightness(), 0.0);

    auto grey = huestack->findLocalMaximaInImage(solidImage({255, 255, 255, 128}, 3, 3), 0);
    ASSERT_EQ(grey->size(), 1u);
    // 29 × 128 / 255 is 14.6, which puts half-transparent white at step 14.
    EXPECT_EQ(grey->front()->cellIndex(), cellIndex(14, 14, 14));
    EXPECT_NEAR(grey->front()->red(), 128 / 255.0, 1e-12);
    EXPECT_NEAR(grey->front()->brightness(), 128 / 255.0, 1e-12);
}

TEST(Histogram, BrightAndDarkPixelFilters) {
    struct Row {
        Pixel pixel;
        HSExtractionFlags flags;
        bool counted;
    };
    // Bright needs one channel of at least 0.6, which is 153/255; dark needs the three below 0.4,
    // and 102/255 already equals that. With both flags the bright test decides, so 200 counts and
    // 50 does not. Half-transparent white is 0.502 after premultiplying and fits neither.
    const Row rows[] = {
        {{153, 0, 0, 255}, HSFlagOnlyBright, true},
        {{0, 0, 153, 255}, HSFlagOnlyBright, true},
        {{152, 152, 152, 255}, HSFlagOnlyBright, false},
        {{101, 101, 101, 255}, HSFlagOnlyDark, true},
        {{102, 0, 0, 255}, HSFlagOnlyDark, false},
        {{0, 0, 102, 255}, HSFlagOnlyDark, false},
        {{200, 200, 200, 255}, HSFlagOnlyBright | HSFlagOnlyDark, true},
        {{50, 50, 50, 255}, HSFlagOnlyBright | HSFlagOnlyDark, false},
        {{50, 50, 50, 255}, ~(HSFlagOnlyBright | HSFlagOnlyDark), true}, // other bits leave counting alone
        {{255, 255, 255, 128}, HSFlagOnlyBright, false},                 // premultiplied to 128
        {{255, 255, 255, 128}, HSFlagOnlyDark, false},
    };
    auto huestack = HSHuestack::init();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.pixel.red) << "," << int(row.pixel.green) << ","
                                        << int(row.pixel.blue) << " flags " << row.flags);
        auto maxima = huestack->findLocalMaximaInImage(imageOfRuns({{row.pixel, 2}}), row.flags);
        ASSERT_TRUE(maxima);
        EXPECT_EQ(maxima->size(), row.counted ? 1u : 0u);
    }
}

TEST(Histogram, PlateausNeighboursAndTheHistogramsFaces) {
    struct Cell {
        int red, green, blue;
        std::size_t hits;
    };
    struct Row {
        const char* name;
        std::vector<Cell> cells;
        std::vector<std::uint32_t> maxima; // most hits first
    };
    // Equal hits do not beat a cell, so both cells of an equal pair remain, listed in scan order.
    // Neighbours differ by at most one step on each axis, diagonals included. In the red edge row
    // the indices 4679 and 4680 are consecutive although the cells lie 29 red steps apart.
    const Row rows[] = {
        {"equal face neighbours",
         {{10, 10, 10, 3}, {11, 10, 10, 3}},
         {cellIndex(10, 10, 10), cellIndex(11, 10, 10)}},
        {"equal diagonal neighbours",
         {{10, 10, 10, 3}, {11, 11, 11, 3}},
         {cellIndex(10, 10, 10), cellIndex(11, 11, 11)}},
        {"larger at +1,+1,+1", {{10, 10, 10, 2}, {11, 11, 11, 3}}, {cellIndex(11, 11, 11)}},
        {"larger at -1,-1,-1", {{10, 10, 10, 2}, {9, 9, 9, 3}}, {cellIndex(9, 9, 9)}},
        {"larger two steps away",
         {{10, 10, 10, 1}, {12, 10, 10, 5}},
         {cellIndex(12, 10, 10), cellIndex(10, 10, 10)}},
        {"corner 0 beaten inside", {{0, 0, 0, 2}, {1, 1, 1, 3}}, {cellIndex(1, 1, 1)}},
        {"corner 29 beats inside", {{29, 29, 29, 4}, {28, 29, 29, 1}}, {cellIndex(29, 29, 29)}},
        {"face 0/15/29", {{0, 15, 29, 2}, {1, 16, 28, 3}}, {cellIndex(1, 16, 28)}},
        // The next index over is no neighbour: red 29 does not touch red 0 of the next green row.
        {"red edge", {{29, 5, 5, 1}, {0, 6, 5, 5}}, {cellIndex(0, 6, 5), cellIndex(29, 5, 5)}},
        {"green edge", {{5, 29, 5, 1}, {5, 0, 6, 5}}, {cellIndex(5, 0, 6), cellIndex(5, 29, 5)}},
        {"blue edge", {{5, 5, 29, 1}, {5, 5, 0, 5}}, {cellIndex(5, 5, 0), cellIndex(5, 5, 29)}},
    };
    auto huestack = HSHuestack::init();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint8_t> bytes;
        for (const Cell& cell : row.cells) {
            // The pixel lands in the wanted cell, and repeating it sets the hit count.
            Pixel pixel = cellPixel(cell.red, cell.green, cell.blue);
            for (std::size_t i = 0; i < cell.hits; ++i)
                bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});
        }
        std::size_t width = bytes.size() / 4;
        auto maxima = huestack->findLocalMaximaInImage(
            Image::imageWithBitmap(Bitmap::withPixels(width, 1, bytes), 1), 0);
        ASSERT_TRUE(maxima);
        EXPECT_EQ(cellIndices(*maxima), row.maxima);
    }
}

TEST(Histogram, EqualHitCountsKeepScanOrderRedOutermost) {
    // Scan order visits (0, 0, 5) before (1, 0, 0), although its index is larger.
    auto huestack = HSHuestack::init();
    // Three hits lead. The two cells with 2 hits follow as (0, 0, 5), index 4500, and then (1, 0,
    // 0), index 1, so neither the index nor the order of the runs decides.
    auto maxima = huestack->findLocalMaximaInImage(
        imageOfRuns({{cellPixel(1, 0, 0), 2}, {cellPixel(20, 20, 20), 3}, {cellPixel(0, 0, 5), 2}}), 0);
    ASSERT_TRUE(maxima);
    EXPECT_EQ(cellIndices(*maxima),
              (std::vector<std::uint32_t>{cellIndex(20, 20, 20), cellIndex(0, 0, 5), cellIndex(1, 0, 0)}));
}

TEST(Histogram, NoisyImagesMatchAPlainCountAndTheirNeighbourhoods) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32 by definition, and the fixed seed repeats the same
        // image on each run. The top byte is used because the low bits of such a generator have
        // short periods.
        seed = seed * 1664525u + 1013904223u;
        return std::uint8_t(seed >> 24);
    };
    for (int i = 0; i < 96 * 96; ++i) {
        // Clustered around a few colours, with runs of repeats, so that cells collect many hits, runs
        // of one cell alternate with others and plateaus appear.
        if (i > 0 && next() % 3 == 0) {
            // The last pixel is copied out first, because insert may reallocate the vector and
            // must not be given iterators into itself.
            std::uint8_t last[4] = {bytes[bytes.size() - 4], bytes[bytes.size() - 3], bytes[bytes.size() - 2],
                                    255};
            bytes.insert(bytes.end(), last, last + 4);
            continue;
        }
        if (i % 4 == 3) { // dark
            // Braced lists are evaluated left to right, so the next() calls feed the channels in a
            // fixed order. Values stay below 80, under the dark limit of 102.
            bytes.insert(bytes.end(), {std::uint8_t(20 + next() % 40), std::uint8_t(20 + next() % 60),
                                       std::uint8_t(next() % 60), 255});
            continue;
        }
        // base is 0, 100 or 200 here. Red rises with it while blue falls, and 255 − 200 − 29 = 26
        // keeps blue from wrapping.
        std::uint8_t base = std::uint8_t((i % 4) * 100);
        bytes.insert(bytes.end(), {std::uint8_t(base + next() % 40), std::uint8_t(next() % 60),
                                   std::uint8_t(255 - base - next() % 30), 255});
    }
    auto image = Image::imageWithBitmap(Bitmap::withPixels(96, 96, bytes), 1);
    auto huestack = HSHuestack::init();
    // One huestack serves the three runs, so counts left over from the run before would show up as
    // mismatches.
    for (HSExtractionFlags flags : {HSExtractionFlags{0}, HSFlagOnlyBright, HSFlagOnlyDark}) {
        SCOPED_TRACE(flags);
        auto maxima = huestack->findLocalMaximaInImage(image, flags);
        ASSERT_TRUE(maxima);
        ASSERT_GT(maxima->size(), 1u);

        // Pixel by pixel into each cell, as plainly as it can be written.
        std::vector<HSCubeCell> reference(HSHuestack::cellCount);
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            double r = bytes[i] / 255.0, g = bytes[i + 1] / 255.0, b = bytes[i + 2] / 255.0;
            if (flags == HSFlagOnlyBright && !(r >= 0.6 || g >= 0.6 || b >= 0.6))
                continue;
            if (flags == HSFlagOnlyDark && !(r < 0.4 && g < 0.4 && b < 0.4))
                continue;
            HSCubeCell& cell = reference[int(r * 29) + 30 * int(g * 29) + 900 * int(b * 29)];
            ++cell.hitCount;
            cell.redAcc += r;
            cell.greenAcc += g;
            cell.blueAcc += b;
        }
        const auto& cells = huestack->cells();
        for (std::size_t i = 0; i < HSHuestack::cellCount; ++i) {
            ASSERT_EQ(cells[i].hitCount, reference[i].hitCount) << i;
            // The sums are compared exactly. Floating-point addition depends on order and
            // grouping, so pixels have to be added one by one in buffer order; adding a run as
            // value × length could differ in the last bits.
            ASSERT_EQ(cells[i].redAcc, reference[i].redAcc) << i;
            ASSERT_EQ(cells[i].greenAcc, reference[i].greenAcc) << i;
            ASSERT_EQ(cells[i].blueAcc, reference[i].blueAcc) << i;
        }

        std::set<std::uint32_t> expected;
        for (int r = 0; r < 30; ++r)
            for (int g = 0; g < 30; ++g)
                for (int b = 0; b < 30; ++b) {
                    std::uint32_t hits = cells[cellIndex(r, g, b)].hitCount;
                    bool beaten = false;
                    for (int dr = -1; dr <= 1; ++dr)
                        for (int dg = -1; dg <= 1; ++dg)
                            for (int db = -1; db <= 1; ++db) {
                                int nr = r + dr, ng = g + dg, nb = b + db;
                                // Positions outside the cube are skipped, not wrapped to the
                                // opposite face. The cell itself is visited too, but cannot have
                                // more hits than itself.
                                if (nr >= 0 && nr < 30 && ng >= 0 && ng < 30 && nb >= 0 && nb < 30)
                                    beaten = beaten || cells[cellIndex(nr, ng, nb)].hitCount > hits;
                            }
                    // Without the test for hits, a wide empty region would count as a plateau.
                    if (hits > 0 && !beaten)
                        expected.insert(cellIndex(r, g, b));
                }
        std::vector<std::uint32_t> found = cellIndices(*maxima);
        EXPECT_EQ(std::set<std::uint32_t>(found.begin(), found.end()), expected);
        // The set hides repeats, so the sizes are compared as well.
        EXPECT_EQ(found.size(), expected.size());
        for (std::size_t i = 1; i < maxima->size(); ++i)
            EXPECT_GE((*maxima)[i - 1]->hitCount(), (*maxima)[i]->hitCount());
        for (const auto& maximum : *maxima) {
            const HSCubeCell& cell = cells[maximum->cellIndex()];
            EXPECT_EQ(maximum->hitCount(), cell.hitCount);
            EXPECT_EQ(maximum->red(), cell.redAcc / cell.hitCount);
            EXPECT_EQ(maximum->green(), cell.greenAcc / cell.hitCount);
            EXPECT_EQ(maximum->blue(), cell.blueAcc / cell.hitCount);
        }
    }
}

TEST(Histogram, EachExtractionStartsFromAClearedHistogram) {
    auto huestack = HSHuestack::init();
    huestack->findLocalMaximaInImage(solidImage({255, 0, 0, 255}, 4, 4), 0);
    // The 16 red hits would outnumber the 4 blue ones if they were still there.
    auto second = huestack->findLocalMaximaInImage(solidImage({0, 0, 255, 255}, 2, 2), 0);
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ(second->front()->cellIndex(), cellIndex(0, 0, 29));
    EXPECT_EQ(second->front()->hitCount(), 4u);
    EXPECT_EQ(huestack->cells()[cellIndex(29, 0, 0)].hitCount, 0u);

    // A failed allocation leaves no counts of the image before either.
    huestack->findLocalMaximaInImage(unallocatableImage(), 0);
    EXPECT_EQ(huestack->cells()[cellIndex(0, 0, 29)].hitCount, 0u);

    huestack->findLocalMaximaInImage(solidImage({10, 200, 90, 255}, 2, 2), 0);
    // The extraction before this puts four hits into a cell, so the check does not start from an
    // empty histogram.
    huestack->clearCells();
    EXPECT_TRUE(std::all_of(huestack->cells().begin(), huestack->cells().end(), [](const HSCubeCell& cell) {
        return cell.hitCount == 0 && cell.redAcc == 0 && cell.greenAcc == 0 && cell.blueAcc == 0;
    }));
}

TEST(Histogram, NeighbourTableRowOrder) {
    // The rows checked below fit offsets that run 0, 1, −1 on each axis, blue fastest and red
    // slowest. The row number is then 9 × r + 3 × g + b, with 2 standing for −1: (−1, −1, −1) is
    // 18 + 6 + 2 = 26. Row 0 is the cell itself.
    const auto& table = HSHuestack::neighbourIndices;
    auto row = [&](int i) { return std::vector<int>{table[i].red, table[i].green, table[i].blue}; };
    EXPECT_EQ(row(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(row(1), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(row(2), (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(row(3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(row(9), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(row(18), (std::vector<int>{-1, 0, 0}));
    EXPECT_EQ(row(26), (std::vector<int>{-1, -1, -1}));
    std::set<std::vector<int>> distinct;
    for (int i = 0; i < 27; ++i)
        distinct.insert(row(i));
    EXPECT_EQ(distinct.size(), 27u);
}
