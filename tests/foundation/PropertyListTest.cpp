/*
 * Checks that property lists are parsed, read and written faithfully, using fixture files and
 * values built here. Input that cannot be used reads as nil, and a write that cannot succeed
 * returns false and leaves the earlier file as it was. Tests that touch the disk each set up a
 * PhoneRoot first, because the phone paths they use resolve against it.
 */
#include "platform/foundation/PropertyList.h"

#include "tests/foundation/PhoneRoot.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using foundation::Data;
using foundation::Date;
using foundation::PhoneFileSystem;
using foundation::PropertyList;
using foundation::Value;
using Atomically = foundation::PropertyList::Atomically;

namespace {

const char* const settingsPath = "/var/mobile/Library/Preferences/test.plist";

// The entries are picked to break a careless writer: 1 << 40 needs more than 32 bits, 0.1 survives
// only with enough digits, the string holds characters that XML must escape as well as non-ASCII
// ones, and the data bytes 0xfe and 0xff are not valid UTF-8. Empty strings and containers must
// come back as empty, not as missing.
Value everyKind() {
    return Value::dictionary({
        {"yes", true},
        {"no", false},
        {"integer", -42},
        {"big", std::int64_t{1} << 40},
        {"real", 0.1},
        {"string", "a <b> & \"c\" é ✓"},
        {"empty", ""},
        {"data", Data{0, 1, 0xfe, 0xff}},
        {"date", Date{600000000}},
        {"list", Value::array({1, 2.5, "x", Value::array(), Value::dictionary()})},
        {"nested", Value::dictionary({{"colors", Value::array({"**.Color"})}})},
    });
}

} // namespace

TEST(PropertyList, UnreadableFilesReadAsNil) {
    PhoneRoot root;
    std::string xml = readFixture("plist/airplay.xml");
    root.put("/empty.plist", "");
    root.put("/garbage.plist", "this is not a property list at all");
    // This is the binary format's opening signature with nothing after it, so recognising the
    // format is not enough to read the file.
    root.put("/header.plist", "bplist00");
    root.put("/noroot.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"></plist>");
    root.put("/truncated.plist", xml.substr(0, xml.size() / 2));
    root.put("/folder/inside", "x");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that treated
    // it as a plain file would hang the test here. mkfifo needs the real path, hence root.path().
    ASSERT_EQ(::mkfifo((root.path() + "/fifo.plist").c_str(), 0600), 0);
    for (const char* path : {"/missing.plist", "/empty.plist", "/garbage.plist", "/header.plist",
                             "/noroot.plist", "/truncated.plist", "/folder", "/fifo.plist", ""}) {
        EXPECT_TRUE(PropertyList::read(path).isNil()) << path;
        EXPECT_TRUE(PropertyList::readDictionary(path).isNil()) << path;
    }
}

TEST(PropertyList, EveryTruncationOfARealFileIsQuiet) {
    for (const char* fixture : {"plist/airplay.bplist", "plist/utf16.bplist", "plist/airplay.xml"}) {
        std::string bytes = readFixture(fixture);
        Value whole = PropertyList::parse(bytes);
        ASSERT_TRUE(whole.isDictionary()) << fixture;
        // Tries each length from 0 up to one byte short of the whole file, so cuts fall inside
        // headers, values and the closing part alike.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            Value part = PropertyList::parse(std::string_view(bytes).substr(0, length));
            // A cut in the XML's closing whitespace may still read whole; nothing reads half.
            EXPECT_TRUE(part.isNil() || part == whole) << fixture << " cut at " << length;
        }
    }
}

TEST(PropertyList, ReadsXmlAndBinaryFromOtherTools) {
    PhoneRoot root;
    root.put("/airplay.xml", readFixture("plist/airplay.xml"));
    root.put("/airplay.bplist", readFixture("plist/airplay.bplist"));
    Value xml = PropertyList::read("/airplay.xml");
    Value binary = PropertyList::read("/airplay.bplist");
    // Both fixtures carry the same content, so the two parsers have to agree on it.
    EXPECT_EQ(xml, binary);
    EXPECT_EQ(xml["duration"], Value(5555.0495));
    // The kind is checked as well as the value, because a boolean compares equal to the integer 1.
    EXPECT_TRUE(xml["playbackBufferEmpty"].isBoolean());
    EXPECT_TRUE(xml["playbackBufferEmpty"].boolValue());
    EXPECT_FALSE(xml["playbackBufferFull"].boolValue());
    EXPECT_EQ(xml["rate"], Value(1));
    EXPECT_EQ(xml["loadedTimeRanges"].objectAtIndex(0)["start"], Value(0.0));

    root.put("/utf16.bplist", readFixture("plist/utf16.bplist"));
    Value info = PropertyList::readDictionary("/utf16.bplist");
    EXPECT_EQ(info["CFBundleName"], Value("sellStuff"));
    EXPECT_EQ(info["NSHumanReadableCopyright"], Value("\u00a92008-2012, sellStuff, Inc."));
    EXPECT_EQ(info["UIDeviceFamily"], Value::array({1}));
    EXPECT_TRUE(info["UIRequiresPersistentWiFi"].boolValue());
}

TEST(PropertyList, RoundTripsEveryKindBothWays) {
    PhoneRoot root;
    // write does not create missing folders, so this one has to exist before the loop.
    PhoneFileSystem::createDirectory("/var/mobile/Library/Preferences");
    for (Atomically atomically : {Atomically::No, Atomically::Yes}) {
        ASSERT_TRUE(PropertyList::write(settingsPath, everyKind(), atomically));
        Value back = PropertyList::read(settingsPath);
        EXPECT_EQ(back, everyKind());
        // Equality ignores the kind of a number: true, 1 and 1.0 are equal. A boolean that came
        // back as an integer would pass the comparison above, so the kinds are checked separately.
        EXPECT_TRUE(back["integer"].isInteger());
        EXPECT_TRUE(back["real"].isReal());
        EXPECT_TRUE(back["yes"].isBoolean());
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(root.get(settingsPath).rfind("<?xml", 0), 0u) << "written as XML";
    }
    // Any root a property list can hold, and the file on this machine lies under the phone root.
    EXPECT_FALSE(PropertyList::write("/Library/x.plist", Value::array({"a"}), Atomically::No)) << "no folder";
    PhoneFileSystem::createDirectory("/Library");
    ASSERT_TRUE(PropertyList::write("/Library/x.plist", Value::array({"a"}), Atomically::Yes));
    EXPECT_TRUE(std::filesystem::is_regular_file(root.path() + "/Library/x.plist"));
    EXPECT_EQ(PropertyList::read("/Library/x.plist"), Value::array({"a"}));
    // The root is an array, so readDictionary answers nil where read returned the value.
    EXPECT_TRUE(PropertyList::readDictionary("/Library/x.plist").isNil());
}

TEST(PropertyList, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    PhoneRoot root;
    PhoneFileSystem::createDirectory("/var/mobile/Library/Preferences");
    ASSERT_TRUE(PropertyList::write(settingsPath, Value::dictionary({{"a", 1}, {"b", 2}}), Atomically::Yes));
    // The second value has fewer keys, so a "b" still present afterwards would mean that the write
    // had merged instead of replaced.
    ASSERT_TRUE(PropertyList::write(settingsPath, Value::dictionary({{"a", 3}}), Atomically::Yes));
    EXPECT_EQ(PropertyList::read(settingsPath), Value::dictionary({{"a", 3}}));
    EXPECT_EQ(PhoneFileSystem::contentsOfDirectory("/var/mobile/Library/Preferences"),
              std::vector<std::string>{"test.plist"});
    // A temporary file made with mkstemp is readable by its owner alone. The finished file must be
    // readable by other users too, however it was produced.
    auto mode = std::filesystem::status(PhoneFileSystem::resolve(settingsPath)).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::others_read, std::filesystem::perms::others_read);
}

TEST(PropertyList, UnwritableValuesAndPlacesFailAndKeepTheFile) {
    PhoneRoot root;
    PhoneFileSystem::createDirectory("/var/mobile/Library/Preferences");
    // Puts a good file in place first, so that the failing writes have something to damage.
    ASSERT_TRUE(PropertyList::write(settingsPath, Value::dictionary({{"kept", true}}), Atomically::No));
    // Nil and null have no place in a property list, at the root or nested at some depth. The
    // first date lies 1e12 seconds, about 31,700 years, after 2001, and the second is not a
    // number.
    const Value unwritable[] = {
        Value(),
        Value::null(),
        Value::dictionary({{"a", Value::null()}}),
        Value::array({1, Value::array({Value()})}),
        Value(Date{1e12}),
        Value(Date{std::nan("")}),
    };
    for (const Value& value : unwritable) {
        // The non-atomic mode matters most here: it has to reject the value before it truncates
        // the file, or the kept entry would be lost.
        for (Atomically atomically : {Atomically::No, Atomically::Yes})
            EXPECT_FALSE(PropertyList::write(settingsPath, value, atomically)) << value;
    }
    EXPECT_EQ(PropertyList::read(settingsPath), Value::dictionary({{"kept", true}}));
    EXPECT_FALSE(PropertyList::write("/no/such/folder/x.plist", Value::dictionary(), Atomically::Yes));
    EXPECT_FALSE(PropertyList::write("/no/such/folder/x.plist", Value::dictionary(), Atomically::No));
    // A path ending in a slash names a folder, so there is no file to write.
    EXPECT_FALSE(
        PropertyList::write("/var/mobile/Library/Preferences/", Value::dictionary(), Atomically::Yes));
    EXPECT_FALSE(PropertyList::write("", Value::dictionary(), Atomically::Yes));
}
