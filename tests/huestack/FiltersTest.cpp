/*
 * Feeds hand-made lists of maxima to the filtering and ordering steps of HSHuestack, without an
 * image or a histogram. The steps that return lists share the input's records, so a result is
 * described by the positions its records had in the input. List order matters: an earlier record
 * wins in the distinct filter, and the adaptive filter cuts from the front. Distances are
 * Euclidean over red, green and blue from 0 to 1.
 */
#include "Vantorilex/HSHuestack.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using graphics::Color;

namespace {

// Builds a record through its setters, with brightness as the largest channel, the same rule the
// histogram's own maxima follow. The cell index is not set, so tests here must not rely on it.
std::shared_ptr<const HSLocalMaximum> maximum(double red, double green, double blue, std::uint32_t hits = 1) {
    auto record = std::make_shared<HSLocalMaximum>();
    record->setHitCount(hits);
    record->setRed(red);
    record->setGreen(green);
    record->setBlue(blue);
    record->setBrightness(std::max({red, green, blue}));
    return record;
}

// Positions in `input` of the records in `output`, which must all come from it.
std::vector<int> positions(const HSMaximaList& input, const HSMaximaList& output) {
    std::vector<int> result;
    for (const auto& record : output)
        result.push_back(int(std::find(input.begin(), input.end(), record) - input.begin()));
    return result;
}

class Filters : public testing::Test {
  protected:
    std::shared_ptr<HSHuestack> huestack = HSHuestack::init();
};

} // namespace

TEST_F(Filters, AMissingOrEmptyListPassesThroughEveryStepAsEmpty) {
    for (const std::optional<HSMaximaList>& list :
         {std::optional<HSMaximaList>(), std::optional(HSMaximaList())}) {
        EXPECT_TRUE(huestack->filterDistinctMaxima(list, 0.2).empty());
        EXPECT_TRUE(huestack->filterMaxima(list, Color::colorWithRed(0, 0, 0, 1)).empty());
        EXPECT_TRUE(huestack->orderByBrightness(list).empty());
        EXPECT_TRUE(huestack->orderByDarkness(list).empty());
        EXPECT_TRUE(huestack->colorsFromMaxima(list).empty());
        // The adaptive step hands back what it got: a missing list stays missing and an empty one
        // stays empty.
        EXPECT_EQ(huestack->performAdaptiveDistinctFilteringForMaxima(list, 0), list);
        EXPECT_EQ(huestack->performAdaptiveDistinctFilteringForMaxima(list, 3), list);
    }
}

TEST_F(Filters, DistinctFilter) {
    struct Row {
        const char* name;
        HSMaximaList list;
        double threshold;
        std::vector<int> kept;
    };
    // A record is dropped when its distance to some earlier one is below the threshold; an equal
    // distance passes. 0.25 has an exact binary form, so the boundary rows do not depend on
    // rounding. Raising the threshold by one double drops the second record, and the third, 0.25
    // from the second, goes with it.
    const Row rows[] = {
        // C lies within 0.2 of B, which fell to A; dropped entries still count.
        {"chain", {maximum(0, 0, 0), maximum(0.15, 0, 0), maximum(0.3, 0, 0)}, 0.2, {0}},
        {"far apart", {maximum(0, 0, 0), maximum(0.3, 0, 0), maximum(0, 0.3, 0)}, 0.2, {0, 1, 2}},
        {"exactly the threshold",
         {maximum(0, 0, 0), maximum(0.25, 0, 0), maximum(0.25, 0.25, 0)},
         0.25,
         {0, 1, 2}},
        {"just under it",
         {maximum(0, 0, 0), maximum(0.25, 0, 0), maximum(0.25, 0.25, 0)},
         std::nextafter(0.25, 1.0),
         {0}},
        {"entry 0 at any threshold", {maximum(0, 0, 0), maximum(1, 1, 1)}, 100, {0}},
        {"threshold 0 keeps duplicates", {maximum(0.5, 0.5, 0.5), maximum(0.5, 0.5, 0.5)}, 0, {0, 1}},
        {"later entry near an earlier one",
         {maximum(0, 0, 1), maximum(1, 0, 0), maximum(0.05, 0, 0.95)},
         0.2,
         {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The copy shows that the filter leaves its input list untouched.
        HSMaximaList before = row.list;
        EXPECT_EQ(positions(row.list, huestack->filterDistinctMaxima(row.list, row.threshold)), row.kept);
        EXPECT_EQ(row.list, before);
    }
}

TEST_F(Filters, NearColourFilterKeepsHalfAndFarther) {
    const Color black = Color::colorWithRed(0, 0, 0, 1.0);
    const Color white = Color::colorWithRed(1.0, 1.0, 1.0, 1.0);
    struct Row {
        Color reference;
        double red, green, blue;
        bool kept;
    };
    // Three equal channels of v lie v × √3 from black, while a single channel counts just as
    // itself. That is why 0.29 in three channels passes and a little under 0.5 in one does not.
    const Row rows[] = {
        {black, 0.29, 0.29, 0.29, true},  // about 0.502
        {black, 0.28, 0.28, 0.28, false}, // about 0.485
        {black, 0.5, 0, 0, true},         // exactly 0.5
        {black, 0, 0, std::nextafter(0.5, 0.0), false},
        {white, 0.71, 0.71, 0.71, true},
        {white, 0.72, 0.72, 0.72, false},
        {white, 1, 0.5, 1, true},
        {Color::colorWithRed(1, 0, 0, 1), 0.9, 0.1, 0, false},
        {Color::colorWithRed(1, 0, 0, 1), 0, 0, 1, true},
        // A grey of two components stands for its white in each channel.
        {Color::colorWithWhite(1, 1), 0.72, 0.72, 0.72, false},
        {Color::colorWithWhite(1, 1), 0.71, 0.71, 0.71, true},
        {Color::colorWithWhite(0, 1), 0.28, 0.28, 0.28, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.reference.red() << " vs " << row.red << "," << row.green << "," << row.blue);
        HSMaximaList list = {maximum(row.red, row.green, row.blue)};
        EXPECT_EQ(huestack->filterMaxima(list, row.reference).size(), row.kept ? 1u : 0u);
    }

    // Distances from black are 0.17, 1, 0.2 and 1.27; the two survivors keep their order.
    HSMaximaList list = {maximum(0.1, 0.1, 0.1), maximum(0, 0, 1), maximum(0.2, 0, 0), maximum(0.9, 0.9, 0)};
    EXPECT_EQ(positions(list, huestack->filterMaxima(list, black)), (std::vector<int>{1, 3}));
}

TEST_F(Filters, OrdersByBrightnessAndDarkness) {
    // Hit counts fall along the list while brightness runs 0.2, 0.9, 0.5, 0.9, so sorting by hits
    // would show.
    HSMaximaList list = {maximum(0.2, 0.1, 0, 9), maximum(0, 0.9, 0, 7), maximum(0.1, 0.2, 0.5, 5),
                         maximum(0, 0, 0.9, 3)};
    HSMaximaList before = list;
    // Equally bright records keep their order; the list itself is left alone.
    EXPECT_EQ(positions(list, huestack->orderByBrightness(list)), (std::vector<int>{1, 3, 2, 0}));
    // Ties stay in list order here too, so this is not the brightness order reversed, which would
    // put 3 before 1.
    EXPECT_EQ(positions(list, huestack->orderByDarkness(list)), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(list, before);
}

TEST_F(Filters, AdaptiveDistinctFiltering) {
    // Black, green and blue are at least 1 apart, so they outlast the ten thresholds.
    auto a = maximum(0, 0, 0);
    auto c = maximum(0, 1, 0);
    auto d = maximum(0, 0, 1);
    struct Row {
        const char* name;
        HSMaximaList list;
        std::uint64_t count;
        std::vector<int> result;
    };
    // A list longer than count is filtered at 0.1, then at thresholds growing by 0.05 while too
    // many records remain, for up to ten passes, and its head is taken. In the later-pass row 0.12
    // passes at 0.1 and falls at 0.15. 0.52 passes the ninth threshold of 0.5 and falls at the
    // tenth. The last row's record would fall to an eleventh at 0.6, so ten is the end.
    const Row rows[] = {
        {"short enough, near-duplicates included",
         {a, maximum(0.01, 0, 0), maximum(0.02, 0, 0)},
         5,
         {0, 1, 2}},
        {"exactly count", {a, maximum(0.01, 0, 0), c}, 3, {0, 1, 2}},
        {"first pass leaves fewer: the unfiltered head",
         {a, maximum(0.01, 0, 0), maximum(0.02, 0, 0), c, maximum(0, 0.99, 0)},
         3,
         {0, 1, 2}},
        {"count 0", {a, c, d}, 0, {}},
        {"count 1", {maximum(0.5, 0.5, 0.5), a, c}, 1, {0}},
        {"head of a later pass", {a, maximum(0.12, 0, 0), c, d}, 2, {0, 2}},
        {"tenth pass drops 0.52", {a, maximum(0.52, 0, 0), c, d}, 2, {0, 2}},
        // The tenth threshold is 0.1 plus nine additions of 0.05, the double just under 0.55; a distance
        // equal to it passes.
        {"tenth pass just under 0.55", {a, maximum(std::nextafter(0.55, 0.0), 0, 0), c, d}, 2, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto result = huestack->performAdaptiveDistinctFilteringForMaxima(row.list, row.count);
        // The result is optional, so it must be seen to hold a list before it is dereferenced.
        ASSERT_TRUE(result);
        EXPECT_EQ(positions(row.list, *result), row.result);
    }
}

TEST_F(Filters, ColoursAreOpaqueAndInListOrder) {
    HSMaximaList list = {maximum(0.25, 0.5, 0.75), maximum(1, 0, 0)};
    auto colors = huestack->colorsFromMaxima(list);
    ASSERT_EQ(colors.size(), 2u);
    // The records built above set no alpha; the conversion supplies 1.
    EXPECT_EQ(colors[0], Color::colorWithRed(0.25, 0.5, 0.75, 1.0));
    EXPECT_EQ(colors[1], Color::colorWithRed(1, 0, 0, 1.0));
}
