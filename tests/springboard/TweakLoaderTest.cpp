/*
 * Checks how the loader chooses tweaks: a property list's filter has to name this process, and
 * whatever cannot be loaded is passed over. The first test hands filter values straight to a
 * loader, while the second puts files in the phone's tweak folder and loads through the host.
 */
#include "host/springboard/TweakLoader.h"

#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/SpringBoardFixture.h"

#include <fstream>

using foundation::PhoneFileSystem;
using foundation::PropertyList;
using foundation::Value;

namespace {

class Loader : public testing_support::SpringBoardFixture {};

// For "Bundles" this gives {Filter: {Bundles: list}}. The list may be a value of another kind,
// which one case uses to pass a bare string.
Value filterOf(const char* key, Value list) {
    return Value::dictionary({{"Filter", Value::dictionary({{key, std::move(list)}})}});
}

} // namespace

TEST(TweakLoader, AFilterMustNameThisProcess) {
    const TweakLoader loader("com.apple.springboard", "SpringBoard");
    struct Case {
        const char* name;
        Value filter;
        bool names;
    };
    // One matching entry among several is enough, as in the first case. The right identifier does
    // not count when it stands outside the Filter dictionary or is not inside a list.
    const Case cases[] = {
        {"bundle", filterOf("Bundles", Value::array({"com.apple.UIKit", "com.apple.springboard"})), true},
        {"executable", filterOf("Executables", Value::array({"SpringBoard"})), true},
        {"another bundle", filterOf("Bundles", Value::array({"com.apple.Preferences"})), false},
        {"another executable", filterOf("Executables", Value::array({"Preferences"})), false},
        {"bundles not a list", filterOf("Bundles", "com.apple.springboard"), false},
        {"no filter", Value::dictionary({{"Bundles", Value::array({"com.apple.springboard"})}}), false},
        {"filter not a dictionary", Value::dictionary({{"Filter", Value::array({"com.apple.springboard"})}}),
         false},
        {"nil", Value(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loader.filterNamesThisProcess(c.filter), c.names) << c.name;
}

TEST_F(Loader, SkipsQuietlyWhatCannotBeLoaded) {
    EXPECT_TRUE(host().loadTweaks().empty()); // no folder at all
    // Created only now, because the call above needs the folder to be absent.
    ASSERT_TRUE(PhoneFileSystem::createDirectory(TweakLoader::folder));
    const std::string folder = std::string(TweakLoader::folder) + "/";
    const Value springboard = filterOf("Bundles", Value::array({"com.apple.springboard"}));
    // A filter without its library, and a "library" that is not one.
    ASSERT_TRUE(PropertyList::write(folder + "Lonely.plist", springboard, PropertyList::Atomically::No));
    // Broken is the one name here with both a filter for this process and a library file, so it is
    // the one that reaches the load attempt.
    ASSERT_TRUE(PropertyList::write(folder + "Broken.plist", springboard, PropertyList::Atomically::No));
    std::ofstream(PhoneFileSystem::resolve(folder + "Broken.dylib")) << "not a shared library";
    std::ofstream(PhoneFileSystem::resolve(folder + "Unreadable.plist")) << "garbage";
    EXPECT_TRUE(host().loadTweaks().empty());
    const auto lines = logLines();
    // Three names were set up but one line is expected: a missing library and an unreadable filter
    // are passed over without a message.
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the line is left open.
    EXPECT_EQ(
        lines[0].rfind("TweakLoader: cannot load /Library/MobileSubstrate/DynamicLibraries/Broken.dylib", 0),
        0u);
}
