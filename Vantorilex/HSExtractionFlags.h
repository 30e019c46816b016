#pragma once

#include <cstdint>

// Which steps an extraction takes; other bits have no effect.
using HSExtractionFlags = std::uint64_t;

// Count only pixels with at least one channel at 0.6 or more.
inline constexpr HSExtractionFlags HSFlagOnlyBright = 1;
// Count only pixels with every channel below 0.4; ignored together with HSFlagOnlyBright.
inline constexpr HSExtractionFlags HSFlagOnlyDark = 2;
// Drop maxima closer than 0.2 to an earlier one in hit-count order.
inline constexpr HSExtractionFlags HSFlagOnlyDistinct = 4;
// Re-sort brightest first.
inline constexpr HSExtractionFlags HSFlagOrderByBrightness = 8;
// Re-sort darkest first; ignored together with HSFlagOrderByBrightness.
inline constexpr HSExtractionFlags HSFlagOrderByDarkness = 16;
// Drop maxima closer than 0.5 to white.
inline constexpr HSExtractionFlags HSFlagAvoidWhite = 32;
// Drop maxima closer than 0.5 to black.
inline constexpr HSExtractionFlags HSFlagAvoidBlack = 64;
