// extract-colors [--flags N] [--count N] [--repeat N] [--maxima] FILE.png...
// For each PNG: its name, the colours of one extraction as #rrggbb, and the median time of one
// extraction over the repeats; with --maxima, the sorted local maxima under the name instead.
#include "Vantorilex/HSHuestack.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// main points one std::uint64_t pointer at flags, count or repeat, so the three must keep that
// same type. With maxima set, count and repeat have no effect on the output.
struct Options {
    HSExtractionFlags flags = HSFlagOnlyDistinct | HSFlagAvoidWhite | HSFlagAvoidBlack;
    std::uint64_t count = 1;
    std::uint64_t repeat = 1;
    bool maxima = false;
    std::vector<std::string> files;
};

// The result is the exit status for a bad command line, distinct from the 1 that main gives for an
// unreadable file.
int usage() {
    std::fprintf(stderr,
                 "usage: extract-colors [--flags N] [--count N] [--repeat N] [--maxima] FILE.png...\n");
    return 2;
}

// Accepts only a text that is wholly decimal digits and fits 64 bits: "12x" stops before the end
// and is refused, as are "-1" and an empty text. The value may already be overwritten on refusal,
// so callers must not use it then.
bool parseNumber(const char* text, std::uint64_t& value) {
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, value);
    return error == std::errc() && rest == end && end != text;
}

// Clamping first keeps the result within 0 to 255, hence two hex digits; 0.5 becomes 127.5 and
// rounds to 128, printed as 80.
unsigned channelByte(double value) {
    return static_cast<unsigned>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

void printColors(const std::string& file, const std::vector<graphics::Color>& colors,
                 std::int64_t microseconds) {
    std::string line = file;
    for (const graphics::Color& color : colors) {
        // Holds "#", six digits and the terminating zero.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", channelByte(color.red()), channelByte(color.green()),
                      channelByte(color.blue()));
        line += ' ';
        line += hex;
    }
    std::printf("%s %lldus\n", line.c_str(), static_cast<long long>(microseconds));
}

void printMaxima(const std::string& file, const std::optional<HSMaximaList>& maxima) {
    std::printf("%s\n", file.c_str());
    // Without a list, the name still stands alone on its line.
    if (!maxima)
        return;
    for (const auto& maximum : *maxima)
        std::printf("%u %u %.6f %.6f %.6f\n", maximum->hitCount(), maximum->cellIndex(), maximum->red(),
                    maximum->green(), maximum->blue());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::uint64_t* number = argument == "--flags"    ? &options.flags
                                : argument == "--count"  ? &options.count
                                : argument == "--repeat" ? &options.repeat
                                                         : nullptr;
        if (number) {
            // Steps on to the option's value, so the loop does not take it for a file name; an
            // option at the very end has none and leads to the usage text.
            if (++i == argc || !parseNumber(argv[i], *number))
                return usage();
        } else if (argument == "--maxima") {
            options.maxima = true;
        } else if (argument.starts_with("--")) {
            return usage();
        } else {
            options.files.push_back(argument);
        }
    }
    // At least one run is needed, as the median below reads from the list of times.
    if (options.files.empty() || options.repeat == 0)
        return usage();

    auto huestack = HSHuestack::init();
    int status = 0;
    for (const std::string& file : options.files) {
        auto image = graphics::Image::imageWithContentsOfFile(file, 1);
        // A bad file does not stop the others, but the exit status remembers it.
        if (!image) {
            std::printf("%s unreadable\n", file.c_str());
            status = 1;
            continue;
        }
        if (options.maxima) {
            printMaxima(file, huestack->findLocalMaximaInImage(image, options.flags));
            continue;
        }
        std::vector<graphics::Color> colors;
        std::vector<std::int64_t> nanoseconds;
        for (std::uint64_t run = 0; run < options.repeat; ++run) {
            // The image is loaded before the clock starts, so only extraction is timed. The
            // colours printed are those of the last run.
            auto start = std::chrono::steady_clock::now();
            colors = huestack->extractColorsFromImage(image, options.flags, options.count);
            auto elapsed = std::chrono::steady_clock::now() - start;
            nanoseconds.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
        }
        std::sort(nanoseconds.begin(), nanoseconds.end());
        // An even count averages the two middle times: 1000, 2000, 4000 and 9000 ns give 3000.
        // Adding 500 before the division below rounds to the nearest microsecond, so 1500 ns
        // prints as 2.
        std::size_t middle = nanoseconds.size() / 2;
        std::int64_t median = nanoseconds.size() % 2 ? nanoseconds[middle]
                                                     : (nanoseconds[middle - 1] + nanoseconds[middle]) / 2;
        printColors(file, colors, (median + 500) / 1000);
        std::fflush(stdout);
    }
    return status;
}
