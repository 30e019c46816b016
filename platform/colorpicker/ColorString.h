#pragma once

#include "platform/graphics/Color.h"

#include <optional>
#include <string>

namespace colorpicker {

// LCPParseColorString: the colour a colour cell stores as text. Read forms: "#RGB" and "#RRGGBB"
// (hex digits in either case), each optionally followed by ":alpha" with alpha a decimal number
// from 0 to 1 ("#ff0000:0.5"); without it the colour is opaque. Anything else, nil included, gives
// the fallback read the same way, and a fallback that cannot be read gives opaque black.
graphics::Color parseColorString(std::optional<std::string> string, const std::string& fallback);

} // namespace colorpicker
