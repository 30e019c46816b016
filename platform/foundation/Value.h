#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace foundation {

// NSNull: a placeholder object, distinct from nil.
struct Null {
    friend bool operator==(Null, Null) = default;
};

// NSDate: seconds since the reference date, 2001-01-01 00:00:00 UTC.
struct Date {
    double sinceReferenceDate = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// NSData.
using Data = std::vector<std::uint8_t>;

namespace detail {

// Heap storage with deep copies, so that a Value can hold containers of Values.
template <typename T>
class Box {
  public:
    Box() : m_value(std::make_unique<T>()) {}
    explicit Box(T value) : m_value(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : m_value(std::make_unique<T>(*other.m_value)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other)
            m_value = std::make_unique<T>(*other.m_value);
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;

    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return m_value.get(); }
    const T* operator->() const { return m_value.get(); }

  private:
    std::unique_ptr<T> m_value;
};

} // namespace detail

// A property-list value as Foundation hands them around: nil, NSNull, NSNumber (boolean, integer,
// real), NSString, NSData, NSDate, NSArray and NSDictionary. A Value is a value: a copy is
// independent of its original (a dictionary read from disk belongs to its reader).
//
// Readings answer as Foundation's do, and a reading that does not apply answers nil, NO, 0 or
// empty, as a message to an object that lacks it would. Mutators act only on a Value of the
// matching kind; on nil, as a message to nil, they do nothing.
class Value {
  public:
    enum class Kind { Nil, Null, Boolean, Integer, Real, String, Data, Date, Array, Dictionary };
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(Null) : m_storage(Null{}) {}
    Value(bool value) : m_storage(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            // Past the signed range an unsigned number keeps its magnitude as a real.
            if (value > static_cast<T>(INT64_MAX)) {
                m_storage = static_cast<double>(value);
                return;
            }
        }
        m_storage = static_cast<std::int64_t>(value);
    }
    template <std::floating_point T>
    Value(T value) : m_storage(static_cast<double>(value)) {}
    Value(const char* string); // a null pointer is nil
    Value(std::string string) : m_storage(std::move(string)) {}
    Value(std::string_view string) : m_storage(std::string(string)) {}
    Value(std::optional<std::string> string); // nullopt is nil
    Value(Data data) : m_storage(std::move(data)) {}
    Value(Date date) : m_storage(date) {}
    Value(Array array) : m_storage(detail::Box<Array>(std::move(array))) {}
    Value(Dictionary dictionary) : m_storage(detail::Box<Dictionary>(std::move(dictionary))) {}
    // A character or any other pointer would silently become a boolean.
    Value(char) = delete;
    template <typename T>
    Value(T*) = delete;

    // A moved-from Value is nil.
    Value(const Value&) = default;
    Value(Value&& other) noexcept;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    static Value null() { return Value(Null{}); }
    static Value array(std::initializer_list<Value> elements = {}) { return Value(Array(elements)); }
    static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> entries = {}) {
        return Value(Dictionary(entries));
    }

    Kind kind() const { return static_cast<Kind>(m_storage.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    // NSNumber: a boolean, an integer or a real.
    bool isNumber() const { return isBoolean() || isInteger() || isReal(); }
    bool isString() const { return kind() == Kind::String; }
    bool isData() const { return kind() == Kind::Data; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // Foundation's readings of numbers and strings; every other kind reads as NO or 0.
    // boolValue: a number is YES when non-zero; a string when, after blanks, an optional sign and
    // any zeros, it goes on with Y, y, T, t or a digit 1 to 9.
    bool boolValue() const;
    // intValue (32 bits) and integerValue (64 bits): a real is cut towards zero and held to the
    // range (NaN reads 0); a string reads its leading decimal integer, held to the range.
    std::int32_t intValue() const;
    std::int64_t integerValue() const;
    // A string reads its leading decimal number, else 0.
    float floatValue() const;
    double doubleValue() const;

    // "%@" of the value: a boolean 1 or 0, an integer in decimal, a real in its shortest form,
    // a string as itself, nil "(null)", NSNull "<null>", containers in Foundation's layout.
    std::string description() const;

    // The string of a string; the description of a number (NSNumber's stringValue); else empty.
    std::string stringValue() const;
    // The string of a string, else nullopt: for APIs that take an NSString that may be nil.
    std::optional<std::string> optionalString() const;
    // The bytes of data, the moment of a date; empty data and the reference date otherwise.
    const Data& dataValue() const;
    Date dateValue() const;

    // Elements of an array or entries of a dictionary; 0 otherwise.
    std::size_t count() const;

    // Arrays. Reading past the end gives nil.
    const Array& arrayValue() const;
    const Value& objectAtIndex(std::size_t index) const;
    void addObject(Value value);
    void removeObjectAtIndex(std::size_t index);

    // Dictionaries. A missing key reads as nil; setting nil removes the key.
    const Dictionary& dictionaryValue() const;
    const Value& objectForKey(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return objectForKey(key); }
    void setObject(Value value, const std::string& key);
    void removeObjectForKey(std::string_view key);
    // Sorted, as the dictionary keeps them.
    std::vector<std::string> allKeys() const;

    // isEqual: numbers compare by value whatever their kind (YES equals 1 and 1.0); every other
    // kind equals only its own kind with equal contents.
    friend bool operator==(const Value& a, const Value& b);

  private:
    using Storage = std::variant<std::monostate, Null, bool, std::int64_t, double, std::string, Data, Date,
                                 detail::Box<Array>, detail::Box<Dictionary>>;

    std::string describe(int indent) const;

    Storage m_storage;
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace foundation
