/*
 * Builds the result in one pass over the format. Substituted text is not scanned again, so a "%@"
 * inside an argument stays as it is.
 */
#include "platform/foundation/Format.h"

namespace foundation {

std::string formatDescribed(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        char directive = format[i + 1];
        if (directive == '@') {
            out += next < arguments.size() ? arguments[next] : "(null)";
            ++next;
            ++i;
        } else if (directive == '%') {
            out += '%';
            ++i;
        } else {
            // Only the "%" is copied; the next round copies the character after it, so "%d" stays
            // "%d".
            out += '%';
        }
    }
    return out;
}

} // namespace foundation
