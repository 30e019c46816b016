/*
 * Checks how format turns a pattern and arguments of mixed types into text. Each %@ takes the next
 * argument from left to right and prints its description, with (null) for nil and for an argument
 * that is not there. Surplus arguments are dropped, and inserted text is not scanned for
 * directives.
 */
#include "platform/foundation/Format.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using foundation::format;
using foundation::Value;

namespace {

class Described : public runtime::Object {
  public:
    Described() : Object(runtime::Object::objectClass()) {}
    std::string description() const override { return "<described>"; }
};

} // namespace

TEST(Format, EachPercentAtTakesTheNextDescription) {
    EXPECT_EQ(
        format("%@/Library/Preferences/%@", std::string("/var/mobile"), "com.qelvo.VantorilexSettings.plist"),
        "/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist");
    EXPECT_EQ(format("[Tovik] animation does not exist, are we sure: %@", Value()),
              "[Tovik] animation does not exist, are we sure: (null)");
    EXPECT_EQ(format("%@-%@", std::optional<std::string>("Vantorilex"), std::optional<std::string>()),
              "Vantorilex-(null)");
    EXPECT_EQ(format("read key '%@' with value '%@'", "loops", Value(1.5)),
              "read key 'loops' with value '1.5'");
    // A bool prints as a number and a whole double loses its fraction, while 1.5 above keeps it.
    EXPECT_EQ(format("%@ %@ %@", true, 3, 2.0), "1 3 2");
    EXPECT_EQ(format("%@", static_cast<const char*>(nullptr)), "(null)");
}

TEST(Format, RuntimeObjectsAndOddFormats) {
    auto object = std::make_shared<Described>();
    runtime::id nil;
    EXPECT_EQ(format("[Quillony] bulletin: %@", object), "[Quillony] bulletin: <described>");
    EXPECT_EQ(format("[Quillony] bulletin: %@", nil), "[Quillony] bulletin: (null)");
    EXPECT_EQ(format("%@ and %@", "one"), "one and (null)") << "missing arguments read as nil";
    EXPECT_EQ(format("%@", "one", "two"), "one");
    // %% shrinks to one percent sign; %d and the lone last % stay as written, although x is still
    // unused.
    EXPECT_EQ(format("100%% %d %", "x"), "100% %d %");
    EXPECT_EQ(format("no directives"), "no directives");
    EXPECT_EQ(format("%@", "%@ stays"), "%@ stays") << "arguments are not formatted again";
}
