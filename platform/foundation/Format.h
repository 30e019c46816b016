#pragma once

#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// "%@" of the things the add-on formats: a Value as its description, a string as itself, a nil
// string or object as "(null)", a runtime object as its description().
inline std::string describe(const Value& value) {
    return value.description();
}
inline std::string describe(const std::string& text) {
    return text;
}
inline std::string describe(std::string_view text) {
    return std::string(text);
}
inline std::string describe(const char* text) {
    return text ? std::string(text) : "(null)";
}
inline std::string describe(const std::optional<std::string>& text) {
    return text ? *text : "(null)";
}
template <std::derived_from<runtime::Object> T>
std::string describe(const std::shared_ptr<T>& object) {
    return object ? object->description() : "(null)";
}

// Substitutes each "%@" with the next of the described arguments ("(null)" when they run out)
// and "%%" with "%"; any other "%" sequence stays as written.
std::string formatDescribed(std::string_view format, const std::vector<std::string>& arguments);

// stringWithFormat: with "%@" arguments: format("[Tovik] animation exists: %@", value).
template <typename... Args>
std::string format(std::string_view formatString, const Args&... arguments) {
    return formatDescribed(formatString, std::vector<std::string>{describe(arguments)...});
}

} // namespace foundation
