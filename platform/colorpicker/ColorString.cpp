/*
 * Turns colour text such as "#f80", "#ff8800" or "#ff8800:0.5" into a colour. parseColorString
 * tries the given text, then the fallback, and ends with opaque black, so its callers get a colour
 * whatever the input. The parsing helpers report bad text by returning nothing, or -1 for a digit.
 */
#include "platform/colorpicker/ColorString.h"

#include <charconv>
#include <string_view>

namespace colorpicker {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits with at most one point ("1", "0.5", ".5", "1."), from 0 to 1.
std::optional<double> parseAlpha(std::string_view text) {
    // Checking the characters first rules out signs, exponents and words such as "inf", which
    // from_chars would partly accept. That is why only the upper bound needs a test afterwards. A
    // lone "." fails for want of a digit.
    bool point = false, digit = false;
    for (char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    double alpha = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), alpha);
    if (error != std::errc{} || end != text.data() + text.size() || alpha > 1)
        return std::nullopt;
    return alpha;
}

std::optional<graphics::Color> parse(std::string_view text) {
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    double alpha = 1;
    // The alpha part is cut off before the length test, so that test counts hex digits only.
    // "#fff:" is refused, because a colon must be followed by a number.
    if (auto colon = text.find(':'); colon != std::string_view::npos) {
        std::optional<double> parsed = parseAlpha(text.substr(colon + 1));
        if (!parsed)
            return std::nullopt;
        alpha = *parsed;
        text = text.substr(0, colon);
    }
    if (text.size() != 3 && text.size() != 6)
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        if (text.size() == 3) {
            int d = hexDigit(text[static_cast<std::size_t>(i)]);
            if (d < 0)
                return std::nullopt;
            // Doubles the digit, since d * 17 equals d * 16 + d: f becomes 255 and 8 becomes 136,
            // the same as ff and 88.
            channels[i] = d * 17;
        } else {
            int high = hexDigit(text[static_cast<std::size_t>(2 * i)]);
            int low = hexDigit(text[static_cast<std::size_t>(2 * i + 1)]);
            if (high < 0 || low < 0)
                return std::nullopt;
            channels[i] = high * 16 + low;
        }
    }
    return graphics::Color::colorWithRed(channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0,
                                         alpha);
}

} // namespace

// A missing string and an unreadable one are treated alike: both lead to the fallback.
graphics::Color parseColorString(std::optional<std::string> string, const std::string& fallback) {
    if (string) {
        if (std::optional<graphics::Color> color = parse(*string))
            return *color;
    }
    if (std::optional<graphics::Color> color = parse(fallback))
        return *color;
    return graphics::Color::colorWithRed(0, 0, 0, 1);
}

} // namespace colorpicker
