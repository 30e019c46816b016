/*
 * Implements a dynamically typed value whose content is one alternative of a variant. Getters
 * convert between kinds instead of failing, with the text parsers and the saturating cast doing
 * the work; where no conversion exists they give zero, false or something empty. Lookups that find
 * nothing return a shared nil, so chained lookups through absent entries end in nil too. Changes
 * to a container do nothing on a value of another kind. Descriptions recurse through describe, and
 * equality compares numbers by amount before it looks at kinds.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace foundation {

namespace {

using Array = Value::Array;
using Dictionary = Value::Dictionary;

// A fixed set, so the answer does not depend on the locale as that of std::isspace does.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives text.size() when only blanks are left, so callers test the index before they use it.
std::size_t skipBlanks(std::string_view text, std::size_t i = 0) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Skips blanks, one sign and any zeros, then lets a single character decide. "Yes" and "-007" are
// true; "00" is false, and so is "0.5", because it stops at the point.
bool stringBool(std::string_view text) {
    std::size_t i = skipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    if (i == text.size())
        return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The leading decimal integer, held to the 64-bit range.
std::int64_t stringInteger(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    // Steps past either sign but remembers only the minus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    constexpr std::uint64_t limit = std::uint64_t{1} << 63; // magnitude of INT64_MIN
    std::uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > limit) {
            magnitude = limit + 1;
            break;
        }
    }
    // The magnitude 2^63 fits INT64_MIN but has no positive counterpart in 64 bits, so it is
    // answered directly and not negated. Without a minus the same magnitude is already one above
    // the maximum.
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int64_t>::max()
                              : static_cast<std::int64_t>(magnitude);
}

// The leading decimal number (digits, an optional fraction, an optional exponent), else 0.
// Past the range of a double it reads as infinity or zero.
double stringDouble(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t start = i;
    // The number lies from 10^(order-1) up to 10^order: "123.4" has order 3 and "0.005" has order
    // -2.
    long order = 0; // decimal position of the first significant digit, to tell overflow from underflow
    bool significant = false;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "-"
    // give 0.
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
        if (text[i] != '0')
            significant = true;
        if (significant)
            ++order;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
            if (text[i] != '0')
                significant = true;
            if (!significant)
                --order;
        }
    }
    if (digits == 0)
        return 0;
    std::size_t end = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        // An "e" without digits after it is not part of the number: "3em" reads as 3 because end
        // stays before the "e".
        if (j < text.size() && isDigit(text[j])) {
            // The cap keeps a long run of exponent digits from overflowing.
            for (; j < text.size() && isDigit(text[j]); ++j)
                exponent = std::min(exponent * 10 + (text[j] - '0'), 100000L);
            if (negativeExponent)
                exponent = -exponent;
            end = j;
        }
    }
    double value = 0;
    // from_chars ignores the locale, so the point is always the decimal sign. It does not accept a
    // plus, which is one reason the sign is handled apart.
    auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
    (void)ptr;
    // The error does not tell which end was passed. "1e400" gives 1 + 400, above 0, so infinity;
    // "1e-400" gives 1 - 400, so zero.
    if (error == std::errc::result_out_of_range)
        value = order + exponent > 0 ? HUGE_VAL : 0.0;
    else if (error != std::errc{})
        value = 0;
    return negative ? -value : value;
}

template <typename Int>
Int saturatingCast(double value) {
    // Taken from the minimum because that is an exact power of two; the 64-bit maximum has no
    // exact double.
    constexpr double upper = -static_cast<double>(std::numeric_limits<Int>::min()); // 2^(bits-1)
    if (std::isnan(value))
        return 0;
    if (value >= upper)
        return std::numeric_limits<Int>::max();
    if (value <= -upper)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// The shortest digits that read back as the same double, laid out as %g would with 17 digits of
// precision: fixed notation from 1e-4 up to below 1e17, scientific outside.
std::string realDescription(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    // Without a precision to_chars gives the shortest digits that read back: 1234.5 becomes
    // "1.2345e+03", which is split below into the digits "12345" and the exponent 3.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars reads a minus but not a plus.
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // 1e16 is still written out in full, while 1e17 becomes "1e+17" and 0.00001 becomes "1e-05".
    if (exponent < -4 || exponent >= 17) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        char exponentBuffer[16];
        std::snprintf(exponentBuffer, sizeof exponentBuffer, "e%c%02d", exponent < 0 ? '-' : '+',
                      std::abs(exponent));
        return out + exponentBuffer;
    }
    // For 0.0025 the digits are "25" and the exponent is -3, so two zeros follow the point.
    if (exponent < 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // Exponent 3 means four digits before the point: "12345" becomes "1234.5", and "15" is padded
    // to "1500". A whole number gets no ".0".
    auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits)
        return sign + digits + std::string(integerDigits - digits.size(), '0');
    return sign + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string dateDescription(Date date) {
    using namespace std::chrono;
    // The reference date in Unix time; outside a few thousand years the calendar is clamped.
    constexpr double referenceDate = 978307200;
    // Infinity and NaN are shown as the reference date itself.
    double seconds = std::isfinite(date.sinceReferenceDate) ? date.sinceReferenceDate : 0;
    // Rounding down puts half a second before the reference date at 23:59:59 of the day before.
    // The clamp must come before the cast to an integer.
    seconds = std::clamp(std::floor(seconds + referenceDate), -2.0e11, 2.0e11);
    sys_seconds moment{std::chrono::seconds{static_cast<std::int64_t>(seconds)}};
    // Rounds down as well, so the time of day is not negative for moments before 1970.
    sys_days day = floor<days>(moment);
    year_month_day ymd{day};
    hh_mm_ss time{moment - day};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d +0000", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::string dataDescription(const Data& data) {
    auto hex = [](auto first, auto last) {
        static constexpr char digits[] = "0123456789abcdef";
        std::string out;
        for (auto it = first; it != last; ++it) {
            out += digits[*it >> 4];
            out += digits[*it & 0xf];
        }
        return out;
    };
    // The two ends of 8 bytes cannot overlap, since they are used only from 25 bytes up. The bytes
    // 10 and 255 give "{length = 2, bytes = 0x0aff}".
    std::string bytes = data.size() <= 24
                            ? hex(data.begin(), data.end())
                            : hex(data.begin(), data.begin() + 8) + " ... " + hex(data.end() - 8, data.end());
    return "{length = " + std::to_string(data.size()) + ", bytes = 0x" + bytes + "}";
}

// A string inside a container is quoted unless it is a plain word.
std::string quotedInContainer(const std::string& text) {
    // An empty string is not plain; without quotes it would leave no trace in the output.
    bool plain = !text.empty();
    // unsigned char matters: std::isalnum is undefined for the negative values a plain char can
    // have.
    for (unsigned char c : text) {
        if (!std::isalnum(c) && c != '_' && c != '.' && c != '$' && c != '/')
            plain = false;
    }
    if (plain)
        return text;
    std::string out = "\"";
    // Other characters, the bytes of UTF-8 text among them, are copied unchanged.
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

std::string indentation(int level) {
    return std::string(static_cast<std::size_t>(level) * 4, ' ');
}

bool numbersEqual(const Value& a, const Value& b) {
    // Integers are compared as integers because doubles cannot tell neighbours above 2^53 apart.
    if (!a.isReal() && !b.isReal())
        return a.integerValue() == b.integerValue();
    if (a.isReal() && b.isReal())
        return a.doubleValue() == b.doubleValue();
    double real = a.isReal() ? a.doubleValue() : b.doubleValue();
    std::int64_t integer = a.isReal() ? b.integerValue() : a.integerValue();
    // The real is turned into an integer, not the reverse, so 9007199254740993 does not equal the
    // real 9007199254740992. A fraction, NaN or a value outside 64 bits equals no integer. The
    // upper bound is excluded because 2^63 itself does not fit.
    if (!std::isfinite(real) || real != std::trunc(real) || real >= 9223372036854775808.0 ||
        real < -9223372036854775808.0)
        return false;
    return static_cast<std::int64_t>(real) == integer;
}

// One object that lives as long as the process, so lookups can return a reference even when they
// find nothing.
const Value& nilValue() {
    static const Value nil;
    return nil;
}

} // namespace

// A null pointer leaves the value nil instead of making an empty string.
Value::Value(const char* string) {
    if (string)
        m_storage = std::string(string);
}

Value::Value(std::optional<std::string> string) {
    if (string)
        m_storage = std::move(*string);
}

Value::Value(Value&& other) noexcept : m_storage(std::move(other.m_storage)) {
    // A moved-from variant keeps its type with a hollow content, so the source is reset
    // explicitly.
    other.m_storage = std::monostate{};
}

Value& Value::operator=(Value&& other) noexcept {
    // Without this test, moving a value onto itself would wipe it.
    if (this != &other) {
        m_storage = std::move(other.m_storage);
        other.m_storage = std::monostate{};
    }
    return *this;
}

bool Value::boolValue() const {
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_storage);
    case Kind::Integer:
        return std::get<std::int64_t>(m_storage) != 0;
    case Kind::Real:
        return std::get<double>(m_storage) != 0;
    case Kind::String:
        return stringBool(std::get<std::string>(m_storage));
    // Data, dates and containers are false even when they are not empty.
    default:
        return false;
    }
}

// The three sources narrow differently: the integer 2^32 + 5 gives 5, while the real 5e9 and the
// string "5000000000" both give 2147483647.
std::int32_t Value::intValue() const {
    switch (kind()) {
    case Kind::Boolean:
    case Kind::Integer:
        // As NSNumber does, a wide integer keeps its low 32 bits.
        return static_cast<std::int32_t>(integerValue());
    case Kind::Real:
        return saturatingCast<std::int32_t>(std::get<double>(m_storage));
    case Kind::String: {
        std::int64_t value = stringInteger(std::get<std::string>(m_storage));
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    default:
        return 0;
    }
}

std::int64_t Value::integerValue() const {
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_storage) ? 1 : 0;
    case Kind::Integer:
        return std::get<std::int64_t>(m_storage);
    case Kind::Real:
        // NaN gives 0, and a real beyond 64 bits gives the nearest limit.
        return saturatingCast<std::int64_t>(std::get<double>(m_storage));
    case Kind::String:
        return stringInteger(std::get<std::string>(m_storage));
    default:
        return 0;
    }
}

float Value::floatValue() const {
    return static_cast<float>(doubleValue());
}

double Value::doubleValue() const {
    switch (kind()) {
    case Kind::Boolean:
        return std::get<bool>(m_storage) ? 1 : 0;
    case Kind::Integer:
        // Above 2^53 an integer may be rounded to a neighbouring double.
        return static_cast<double>(std::get<std::int64_t>(m_storage));
    case Kind::Real:
        return std::get<double>(m_storage);
    case Kind::String:
        return stringDouble(std::get<std::string>(m_storage));
    default:
        return 0;
    }
}

std::string Value::description() const {
    return describe(0);
}

// indent is the level of the line the value starts on. The caller has already indented that line,
// so a container indents only its elements and its closing bracket. A string at the top is
// returned bare; inside a container it goes through quotedInContainer.
std::string Value::describe(int indent) const {
    switch (kind()) {
    case Kind::Nil:
        return "(null)";
    case Kind::Null:
        return "<null>";
    case Kind::Boolean:
        return std::get<bool>(m_storage) ? "1" : "0";
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(m_storage));
    case Kind::Real:
        return realDescription(std::get<double>(m_storage));
    case Kind::String:
        return std::get<std::string>(m_storage);
    case Kind::Data:
        return dataDescription(std::get<Data>(m_storage));
    case Kind::Date:
        return dateDescription(std::get<Date>(m_storage));
    case Kind::Array: {
        const Array& array = arrayValue();
        std::string out = "(\n";
        for (std::size_t i = 0; i < array.size(); ++i) {
            const Value& element = array[i];
            out += indentation(indent + 1);
            out +=
                element.isString() ? quotedInContainer(element.stringValue()) : element.describe(indent + 1);
            // The last element of an array has no comma, whereas each dictionary entry ends in a
            // semicolon.
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        return out + indentation(indent) + ")";
    }
    case Kind::Dictionary: {
        std::string out = "{\n";
        for (const auto& [key, element] : dictionaryValue()) {
            out += indentation(indent + 1) + quotedInContainer(key) + " = ";
            out +=
                element.isString() ? quotedInContainer(element.stringValue()) : element.describe(indent + 1);
            out += ";\n";
        }
        return out + indentation(indent) + "}";
    }
    }
    return {};
}

std::string Value::stringValue() const {
    if (isString())
        return std::get<std::string>(m_storage);
    // A number gives its description, so 1.5 becomes "1.5"; other kinds give an empty string.
    return isNumber() ? description() : std::string{};
}

// Does no conversion, so a caller can tell a real string from a number, for which stringValue also
// gives text.
std::optional<std::string> Value::optionalString() const {
    if (isString())
        return std::get<std::string>(m_storage);
    return std::nullopt;
}

// The reference points into this value and lasts only until the value is changed or destroyed.
const Data& Value::dataValue() const {
    static const Data empty;
    const Data* data = std::get_if<Data>(&m_storage);
    return data ? *data : empty;
}

Date Value::dateValue() const {
    const Date* date = std::get_if<Date>(&m_storage);
    return date ? *date : Date{};
}

std::size_t Value::count() const {
    if (isArray())
        return arrayValue().size();
    if (isDictionary())
        return dictionaryValue().size();
    // Strings and data count as 0 too, whatever their length.
    return 0;
}

const Array& Value::arrayValue() const {
    static const Array empty;
    const auto* array = std::get_if<detail::Box<Array>>(&m_storage);
    // The first star follows the pointer from get_if, the second opens the box.
    return array ? **array : empty;
}

// The result refers into the array, so adding or removing elements can invalidate it.
const Value& Value::objectAtIndex(std::size_t index) const {
    const Array& array = arrayValue();
    return index < array.size() ? array[index] : nilValue();
}

// A nil is appended like any other value, unlike in setObject, and PropertyList cannot write an
// array that holds one.
void Value::addObject(Value value) {
    if (auto* array = std::get_if<detail::Box<Array>>(&m_storage))
        (*array)->push_back(std::move(value));
}

void Value::removeObjectAtIndex(std::size_t index) {
    auto* array = std::get_if<detail::Box<Array>>(&m_storage);
    // The index is tested first because erasing at or past the end is undefined.
    if (array && index < (*array)->size())
        (*array)->erase((*array)->begin() + static_cast<std::ptrdiff_t>(index));
}

const Dictionary& Value::dictionaryValue() const {
    static const Dictionary empty;
    const auto* dictionary = std::get_if<detail::Box<Dictionary>>(&m_storage);
    return dictionary ? **dictionary : empty;
}

const Value& Value::objectForKey(std::string_view key) const {
    const Dictionary& dictionary = dictionaryValue();
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nilValue() : it->second;
}

void Value::setObject(Value value, const std::string& key) {
    auto* dictionary = std::get_if<detail::Box<Dictionary>>(&m_storage);
    if (!dictionary)
        return;
    // Setting nil erases the key, so this method never stores a nil in the dictionary.
    if (value.isNil())
        (*dictionary)->erase(key);
    else
        (**dictionary)[key] = std::move(value);
}

void Value::removeObjectForKey(std::string_view key) {
    auto* dictionary = std::get_if<detail::Box<Dictionary>>(&m_storage);
    if (!dictionary)
        return;
    // An absent key is left alone, since erasing the end iterator is undefined.
    if (auto it = (*dictionary)->find(key); it != (*dictionary)->end())
        (*dictionary)->erase(it);
}

// Returns copies, so the caller may change the dictionary while going through the keys.
std::vector<std::string> Value::allKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : dictionaryValue())
        keys.push_back(entry.first);
    return keys;
}

bool operator==(const Value& a, const Value& b) {
    // Comes before the comparison of kinds so that the integer 1 equals the real 1.0. The string
    // "1" equals neither.
    if (a.isNumber() && b.isNumber())
        return numbersEqual(a, b);
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Value::Kind::String:
        return std::get<std::string>(a.m_storage) == std::get<std::string>(b.m_storage);
    case Value::Kind::Data:
        return a.dataValue() == b.dataValue();
    case Value::Kind::Date:
        return a.dateValue() == b.dateValue();
    case Value::Kind::Array:
        // The elements are compared with this same operator, so the rule for numbers holds at
        // every depth.
        return a.arrayValue() == b.arrayValue();
    case Value::Kind::Dictionary:
        return a.dictionaryValue() == b.dictionaryValue();
    default:
        return true; // nil, null
    }
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << value.description();
}

} // namespace foundation
