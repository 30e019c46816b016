/*
 * Turns the command line into an Options value, reading the arguments from left to right. An
 * option that takes a value consumes the argument after it, and what is not an option is the
 * script. Numbers must fill their whole text and lie in range, and the screen size is checked in
 * pixels, so callers get settings that can be drawn. The first thing that does not fit throws
 * Options::Error.
 */
#include "host/springboard/simulator/Options.h"

#include "platform/graphics/Bitmap.h"

#include <charconv>
#include <cmath>

namespace {

// Accepts the text only if the number uses all of it, so "3x" fails. The finite check is needed
// because from_chars also reads "inf" and "nan"; zero and negative numbers are refused too.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

Options Options::parse(const std::vector<std::string>& arguments) {
    Options options;
    bool haveScript = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves the loop index on, so the value is not read again as an argument of its own. It
        // takes whatever comes next, even text starting with a dash: "--root --system" makes
        // "--system" the root.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw Error(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--root") {
            options.root = value();
            if (options.root.empty())
                throw Error("--root needs a folder");
        } else if (argument == "--system") {
            const std::string& text = value();
            int version = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
            // Text such as "12a" stops before its end and is refused, as is a number too large for
            // int, which from_chars reports as an error.
            if (error != std::errc() || end != text.data() + text.size() || version < 10 || version > 99)
                throw Error("--system takes a major system version such as 12 or 13, not \"" + text + "\"");
            options.profile.systemVersion = version;
        } else if (argument == "--without") {
            const std::string& name = value();
            if (name.empty())
                throw Error("--without needs a class name");
            options.profile.missingClasses.insert(name);
        } else if (argument == "--screen") {
            const std::string& text = value();
            // For "375x812@3", x is 3 and at is 7, so the parts are "375", then three characters
            // from position 4, "812", then "3". Requiring x before at keeps the length at - x - 1
            // from wrapping around.
            const auto x = text.find('x'), at = text.find('@');
            std::optional<double> width, height, scale;
            if (x != std::string::npos && at != std::string::npos && x < at) {
                width = parseNumber(text.substr(0, x));
                height = parseNumber(text.substr(x + 1, at - x - 1));
                scale = parseNumber(text.substr(at + 1));
            }
            if (!width || !height || !scale)
                throw Error("--screen takes points and scale as WxH@S, such as 375x812@3, not \"" + text +
                            "\"");
            // 375x812@3 gives 1125 by 2436 pixels. The checks stay in double, so a huge size is
            // refused before anything is converted to an integer, and the product is checked as
            // well because two sides that each fit can still make too many pixels.
            const double pixelWidth = std::round(*width * *scale), pixelHeight = std::round(*height * *scale);
            if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > graphics::Bitmap::maximumSide ||
                pixelHeight > graphics::Bitmap::maximumSide ||
                pixelWidth * pixelHeight > double(graphics::Bitmap::maximumPixelCount))
                throw Error("--screen " + text + " gives a screen too small or too large to draw");
            options.screenSize = {*width, *height};
            options.screenScale = *scale;
        } else if (argument.size() > 1 && argument[0] == '-' && argument != "-") {
            throw Error("unknown option " + argument);
        } else {
            // A flag is needed because the default script is also "-": comparing the text could
            // not tell a given "-" from none.
            if (haveScript)
                throw Error("only one script, not \"" + argument + "\" as well");
            options.script = argument;
            haveScript = true;
        }
    }
    return options;
}
