/*
 * Pins down the text parseColorString reads: a hash, three or six hex digits in either case, and
 * optionally a colon with an alpha from 0 to 1. Missing or unreadable text gives the second
 * argument, read the same way, and opaque black if that fails too.
 */
#include "platform/colorpicker/ColorString.h"

#include <gtest/gtest.h>

using colorpicker::parseColorString;
using graphics::Color;

namespace {

Color rgba(int r, int g, int b, double a = 1) {
    return Color::colorWithRed(r / 255.0, g / 255.0, b / 255.0, a);
}

} // namespace

TEST(ColorString, ReadsShortAndLongHexWithOptionalAlpha) {
    // Each short digit is doubled: #f80 becomes ff, 88, 00, which is 255, 136, 0. The alpha may
    // lack digits on one side of its point, as in .25 and 1. here.
    struct Case {
        const char* text;
        Color expected;
    } cases[] = {
        {"#ff0000", rgba(255, 0, 0)},
        {"#00FF7f", rgba(0, 255, 127)},
        {"#1a2B3c", rgba(0x1a, 0x2b, 0x3c)},
        {"#f80", rgba(255, 136, 0)},
        {"#ABC", rgba(0xaa, 0xbb, 0xcc)},
        {"#000000:0.5", rgba(0, 0, 0, 0.5)},
        {"#fff:0", rgba(255, 255, 255, 0)},
        {"#123456:1", rgba(0x12, 0x34, 0x56)},
        {"#123:.25", rgba(0x11, 0x22, 0x33, 0.25)},
        {"#123:1.", rgba(0x11, 0x22, 0x33)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseColorString(c.text, "#0000ff"), c.expected) << c.text;
}

TEST(ColorString, AnythingElseGivesTheFallback) {
    const Color red = rgba(255, 0, 0);
    for (const char* text : {"", "#", "ff0000", "#ff00", "#ff00000", "#gg0000", "#ff0000:", "#ff0000:1.5",
                             "#ff0000:-0.5", "#ff0000:nan", "#ff0000:0.5.5", "#ff0000:1e-1", " #00ff00",
                             "#00ff00 ", "#00ff00:0.5:1", "blue", "#ff 000"}) {
        EXPECT_EQ(parseColorString(text, "#ff0000"), red) << '"' << text << '"';
    }
    EXPECT_EQ(parseColorString(std::nullopt, "#ff0000"), red);
    // The fallback may be short and carry an alpha too.
    EXPECT_EQ(parseColorString(std::nullopt, "#00f:0.5"), rgba(0, 0, 255, 0.5));
}

TEST(ColorString, AnUnreadableFallbackGivesOpaqueBlack) {
    EXPECT_EQ(parseColorString(std::nullopt, "not a colour"), rgba(0, 0, 0));
    EXPECT_EQ(parseColorString("also not", ""), rgba(0, 0, 0));
    // A readable text wins, whatever the fallback holds.
    EXPECT_EQ(parseColorString("#0f0", "nonsense"), rgba(0, 255, 0));
}
