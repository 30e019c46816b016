/*
 * Pins down how Value converts, prints, copies, compares and gives access to its contents,
 * following the behaviour of Foundation's objects. A Value holds one kind at a time, and asking it
 * for something it does not hold gives zero, an empty result or nil instead of an error. Many
 * tests are tables of cases, where the text or trace attached to a check tells which row failed.
 */
#include "platform/foundation/Value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using foundation::Data;
using foundation::Date;
using foundation::Value;

TEST(Value, NonNumbersReadAsNoAndZero) {
    const Value cases[] = {Value(),        Value::null(),     Value(Data{1}),
                           Value(Date{5}), Value::array({1}), Value::dictionary({{"a", 1}})};
    for (const Value& value : cases) {
        SCOPED_TRACE(value.description());
        EXPECT_FALSE(value.boolValue());
        EXPECT_EQ(value.intValue(), 0);
        EXPECT_EQ(value.integerValue(), 0);
        EXPECT_EQ(value.doubleValue(), 0);
        EXPECT_EQ(value.stringValue(), "");
        // stringValue answers "" here, so only optionalString can tell a value that is not a
        // string from an empty string.
        EXPECT_FALSE(value.optionalString());
    }
}

TEST(Value, StringBoolValueFollowsFoundation) {
    // Leading whitespace is skipped, then one sign, then zeros, and the next character decides: Y,
    // y, T, t or a digit from 1 to 9 means true. In "00t" the zeros are skipped and the t gives
    // true; in "- 1" a space follows the sign, so the answer is false; "7up" is true because
    // nothing after the 7 is looked at.
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"", false},   {"NO", false},  {"no", false},  {"false", false}, {"0", false},   {"+0", false},
        {"-0", false}, {"000", false}, {"abc", false}, {"  ", false},    {"- 1", false}, {"YES", true},
        {"y", true},   {"True", true}, {"t", true},    {"1", true},      {" 1", true},   {"-5", true},
        {"+9", true},  {"0001", true}, {"\t y", true}, {"7up", true},    {"-y", true},   {"00t", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.text).boolValue(), c.expected) << '"' << c.text << '"';
}

TEST(Value, NumberBoolValueIsNonZero) {
    EXPECT_TRUE(Value(true).boolValue());
    EXPECT_FALSE(Value(false).boolValue());
    EXPECT_TRUE(Value(-3).boolValue());
    EXPECT_FALSE(Value(0).boolValue());
    EXPECT_TRUE(Value(0.5).boolValue());
    EXPECT_FALSE(Value(0.0).boolValue());
    // Negative zero has its sign bit set but compares equal to zero, so it counts as false.
    EXPECT_FALSE(Value(-0.0).boolValue());
}

TEST(Value, StringsReadTheirLeadingNumber) {
    // The real and the integer are read from the text separately. For "1.5e2x" the real takes the
    // exponent and gives 150, while the integer stops at the point and gives 1; for "1e-400" the
    // real underflows to 0 and the integer is still 1. The words inf and nan and the hexadecimal
    // form, all of which strtod would accept, must not be read as such. Numbers out of range
    // become infinity as reals and clamp to the 64-bit limits as integers.
    struct Case {
        const char* text;
        double real;
        std::int64_t integer;
    } cases[] = {
        {"3", 3, 3},
        {" -12abc", -12, -12},
        {"+4.75", 4.75, 4},
        {"1.5e2x", 150, 1},
        {"2e", 2, 2},
        {".5", 0.5, 0},
        {"5.", 5, 5},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"0x10", 0, 0},
        {"1e400", HUGE_VAL, 1},
        {"-1e400", -HUGE_VAL, -1},
        {"1e-400", 0, 1},
        {"99999999999999999999", 1e20, std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999", -1e20, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Value(c.text).doubleValue(), c.real);
        EXPECT_EQ(Value(c.text).floatValue(), static_cast<float>(c.real));
        EXPECT_EQ(Value(c.text).integerValue(), c.integer);
    }
    // The text is clamped to 32 bits rather than cut: 99999999999 is above 2147483647, so that
    // limit is the answer.
    EXPECT_EQ(Value("99999999999").intValue(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Value("-99999999999").intValue(), std::numeric_limits<std::int32_t>::min());
}

TEST(Value, RealsBecomeIntegersWithoutUndefinedBehaviour) {
    constexpr auto int32Max = std::numeric_limits<std::int32_t>::max();
    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    // Conversion drops the fraction towards zero, so -3.9 gives -3 and not -4.
    EXPECT_EQ(Value(3.9).intValue(), 3);
    EXPECT_EQ(Value(-3.9).intValue(), -3);
    // Casting NaN or an out-of-range real to an integer is undefined in C++, so these cases have
    // to be caught before the cast: NaN becomes 0 and the others clamp to the nearest limit.
    EXPECT_EQ(Value(std::nan("")).intValue(), 0);
    EXPECT_EQ(Value(std::nan("")).integerValue(), 0);
    EXPECT_EQ(Value(1e300).intValue(), int32Max);
    EXPECT_EQ(Value(1e300).integerValue(), int64Max);
    EXPECT_EQ(Value(-HUGE_VAL).integerValue(), int64Min);
    EXPECT_EQ(Value(1e300).floatValue(), HUGE_VALF);
    EXPECT_EQ(Value(true).integerValue(), 1);
    EXPECT_EQ(Value(true).doubleValue(), 1.0);
    // A wide integer keeps its low 32 bits, as NSNumber's intValue does.
    EXPECT_EQ(Value(std::int64_t{0x100000005}).intValue(), 5);
}

TEST(Value, ScalarDescriptionsAsPercentAtPrints) {
    // Reals print with just the digits needed to read the same number back, so 0.1 stays "0.1".
    // The exponent form starts at 1e17 on the large side and below 0.0001 on the small side. The
    // smallest 64-bit integer is written as a subtraction because 9223372036854775808 does not fit
    // the signed type before the minus is applied.
    struct Case {
        Value value;
        const char* expected;
    } cases[] = {
        {Value(), "(null)"},
        {Value::null(), "<null>"},
        {Value(true), "1"},
        {Value(false), "0"},
        {Value(42), "42"},
        {Value(-7), "-7"},
        {Value(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808"},
        {Value(1.0), "1"},
        {Value(2.5), "2.5"},
        {Value(0.1), "0.1"},
        {Value(-0.0), "-0"},
        {Value(1.0 / 3), "0.3333333333333333"},
        {Value(1000000.0), "1000000"},
        {Value(1e16), "10000000000000000"},
        {Value(1e17), "1e+17"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1e-05"},
        {Value(-1.25e-300), "-1.25e-300"},
        {Value(5555.0495), "5555.0495"},
        {Value(3.0f), "3"},
        {Value(HUGE_VAL), "inf"},
        {Value(std::nan("")), "nan"},
        {Value("hello world"), "hello world"},
        {Value(""), ""},
        {Value(Data{0x01, 0xab}), "{length = 2, bytes = 0x01ab}"},
        {Value(Date{0}), "2001-01-01 00:00:00 +0000"},
        {Value(Date{-978307200.5}), "1969-12-31 23:59:59 +0000"},
    };
    // Dates count seconds from the start of 2001 in UTC. -978307200 is the start of 1970, and the
    // extra half second before it must round down to 23:59:59 of the previous day, not towards
    // zero to midnight.
    for (const auto& c : cases)
        EXPECT_EQ(c.value.description(), c.expected);
}

TEST(Value, ContainerDescriptionsNestAndQuote) {
    Value dictionary = Value::dictionary({
        {"name", "plain"},
        {"title", "two words"},
        {"count", 3},
        {"list", Value::array({1, "a\"b", Value::null()})},
        {"empty", Value::array()},
    });
    // Keys print in sorted order, not in the order given above, and each level indents by four
    // spaces. A string stays bare when it is a plain word and is quoted when it holds a space or a
    // quote, with inner quotes escaped. Dictionary entries each end in a semicolon, while array
    // items have commas only between them.
    EXPECT_EQ(dictionary.description(), "{\n"
                                        "    count = 3;\n"
                                        "    empty = (\n"
                                        "    );\n"
                                        "    list = (\n"
                                        "        1,\n"
                                        "        \"a\\\"b\",\n"
                                        "        <null>\n"
                                        "    );\n"
                                        "    name = plain;\n"
                                        "    title = \"two words\";\n"
                                        "}");
    EXPECT_EQ(Value::dictionary().description(), "{\n}");
}

TEST(Value, CopiesAreIndependent) {
    Value original = Value::dictionary({{"list", Value::array({1})}});
    Value copy = original;
    copy.setObject("changed", "new");
    // This is a copy of the element, so adding to it does not reach the dictionary until the list
    // is put back with setObject.
    Value list = copy["list"];
    list.addObject(2);
    copy.setObject(list, "list");
    // The original still has its single key and its one-element list, although the copy gained a
    // key and its list grew to two.
    EXPECT_EQ(original.count(), 1u);
    EXPECT_EQ(original["list"].count(), 1u);
    EXPECT_EQ(copy["list"].count(), 2u);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNil()); // NOLINT(bugprone-use-after-move): a moved-from Value is nil
    EXPECT_EQ(moved.count(), 2u);
}

TEST(Value, DictionaryAccess) {
    Value settings = Value::dictionary({{"lsenabled", true}, {"animation", "x"}});
    EXPECT_TRUE(settings["missing"].isNil());
    EXPECT_TRUE(settings["lsenabled"].boolValue());
    settings.setObject(Value(), "animation"); // setting nil removes
    settings.removeObjectForKey("lsenabled");
    // Removing a key that is not there is allowed and changes nothing.
    settings.removeObjectForKey("never there");
    EXPECT_EQ(settings.count(), 0u);
    settings.setObject(1, "b");
    settings.setObject(2, "a");
    // Keys come back sorted: "b" was set first but is listed second.
    EXPECT_EQ(settings.allKeys(), (std::vector<std::string>{"a", "b"}));
    settings.setObject(3, "a");
    EXPECT_EQ(settings["a"], Value(3));

    // Messages to nil, and to a value of another kind, change nothing.
    Value nil;
    nil.setObject(1, "a");
    nil.addObject(1);
    EXPECT_TRUE(nil.isNil());
    EXPECT_TRUE(nil["a"].isNil());
    Value text("text");
    text.setObject(1, "a");
    EXPECT_EQ(text, Value("text"));
    EXPECT_TRUE(text["a"].isNil());
}

TEST(Value, ArrayAccess) {
    Value colors = Value::array({"a.Color", "b.Color"});
    EXPECT_EQ(colors.count(), 2u);
    EXPECT_EQ(colors.objectAtIndex(1), Value("b.Color"));
    // Index 2 is one past the end and answers nil instead of failing.
    EXPECT_TRUE(colors.objectAtIndex(2).isNil());
    // Removing past the end leaves the array whole, so the next call still finds "a.Color" at
    // index 0.
    colors.removeObjectAtIndex(5);
    colors.removeObjectAtIndex(0);
    EXPECT_EQ(colors, Value::array({"b.Color"}));
    EXPECT_TRUE(Value("x").arrayValue().empty());
}

TEST(Value, ConstructionAndTypeTests) {
    // The cast selects the constructor for C strings. Building a std::string from a null pointer
    // is undefined, so null has to be caught and turned into nil.
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isNil());
    EXPECT_TRUE(Value(std::optional<std::string>()).isNil());
    EXPECT_TRUE(Value(nullptr).isNil());
    EXPECT_EQ(Value(std::optional<std::string>("a")), Value("a"));
    EXPECT_TRUE(Value(std::string_view("a")).isString());
    EXPECT_TRUE(Value(true).isBoolean());
    EXPECT_TRUE(Value(7u).isInteger());
    EXPECT_TRUE(Value(7.0f).isReal());
    EXPECT_TRUE(Value(true).isNumber() && Value(1).isNumber() && Value(1.5).isNumber());
    EXPECT_FALSE(Value("1").isNumber());
    EXPECT_TRUE(Value::null().isNull());
    // Nil is the absence of a value, while null is a value in its own right that can sit in an
    // array.
    EXPECT_FALSE(Value::null().isNil());
    EXPECT_EQ(Value(Date{12}).dateValue(), Date{12});
    EXPECT_EQ(Value(Data{9}).dataValue(), Data{9});
    // An unsigned number past the signed range keeps its magnitude.
    Value huge(std::numeric_limits<std::uint64_t>::max());
    // The number is 2^64 - 1, about 1.84e19, twice what a signed 64-bit integer can hold. Keeping
    // it as a real loses the lowest digits but avoids wrapping round to -1.
    EXPECT_TRUE(huge.isReal());
    EXPECT_GT(huge.doubleValue(), 1.8e19);
    EXPECT_EQ(Value(2.5).stringValue(), "2.5");
    EXPECT_EQ(Value("s").optionalString(), "s");
}

TEST(Value, EqualityAsFoundationsIsEqual) {
    // Numbers compare by value across their kinds, so true, 1 and 1.0 are all equal, but a number
    // and its text are not.
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(false), Value(0.0));
    EXPECT_NE(Value(1), Value(1.5));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(std::nan("")), Value(std::nan("")));
    // 9007199254740993 is 2^53 + 1, which a double cannot represent. Converting the integer to a
    // double first would round it to 2^53 and make the two look equal, so the comparison has to be
    // exact.
    EXPECT_NE(Value(std::int64_t{9007199254740993}), Value(9007199254740992.0));
    EXPECT_NE(Value(), Value::null());
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(""), Value());
    // Containers apply the same rules to their elements, so 1 and 1.0 match inside an array too.
    EXPECT_EQ(Value::array({1, Value::dictionary({{"k", "v"}})}),
              Value::array({1.0, Value::dictionary({{"k", "v"}})}));
    EXPECT_NE(Value::array({1}), Value::array({1, 2}));
    EXPECT_NE(Value::dictionary({{"k", 1}}), Value::dictionary({{"j", 1}}));
}
