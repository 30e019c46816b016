/*
 * Checks a settings store that keeps one property list file per domain. The file is the shared
 * state: the tests read it directly with PropertyList, replace it behind the store's back, and
 * open a second instance on the same domain to see the first one's changes. The standard domain
 * belongs to the whole process, not to a single test.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/PropertyList.h"
#include "tests/foundation/PhoneRoot.h"

#include <gtest/gtest.h>

using foundation::PhoneFileSystem;
using foundation::PropertyList;
using foundation::UserDefaults;
using foundation::Value;

TEST(UserDefaults, ChangesAreWrittenThroughAtOnce) {
    PhoneRoot root;
    UserDefaults defaults("com.apple.springboard");
    EXPECT_EQ(defaults.path(), "/var/mobile/Library/Preferences/com.apple.springboard.plist");
    EXPECT_FALSE(defaults.boolForKey("Vantorilex-1.0"));
    EXPECT_TRUE(defaults.objectForKey("Vantorilex-1.0").isNil());

    // The fresh root has no Preferences folder yet, so the store has to create it;
    // PropertyList::write alone would fail.
    defaults.setBool(true, "Vantorilex-1.0");
    defaults.setObject("kept", "other");
    EXPECT_EQ(PropertyList::read(defaults.path()),
              Value::dictionary({{"Vantorilex-1.0", true}, {"other", "kept"}}));

    UserDefaults again("com.apple.springboard");
    EXPECT_TRUE(again.boolForKey("Vantorilex-1.0"));
    again.setBool(false, "Vantorilex-1.0");
    // The first instance sees the second one's change, so it cannot be answering from values it
    // read earlier.
    EXPECT_FALSE(defaults.boolForKey("Vantorilex-1.0"));
    // A stored false is still an entry. boolForKey cannot tell it from a missing key, but
    // objectForKey can.
    EXPECT_TRUE(defaults.objectForKey("Vantorilex-1.0").isBoolean());

    defaults.removeObjectForKey("Vantorilex-1.0");
    // Setting nil removes the key. With both keys gone the file remains and holds an empty
    // dictionary.
    defaults.setObject(Value(), "other");
    EXPECT_EQ(PropertyList::read(defaults.path()), Value::dictionary());
}

TEST(UserDefaults, StoredValuesOfOtherKindsReadByTheirBoolValue) {
    PhoneRoot root;
    UserDefaults defaults("test.domain");
    // Writing the file directly gets value kinds into it that setBool would not store.
    root.put(defaults.path(), *PropertyList::xml(Value::dictionary(
                                  {{"yes", "YES"}, {"one", 1}, {"zero", 0.0}, {"list", Value::array()}})));
    EXPECT_TRUE(defaults.boolForKey("yes"));
    EXPECT_TRUE(defaults.boolForKey("one"));
    EXPECT_FALSE(defaults.boolForKey("zero"));
    // A container has no boolean value, so it reads as false whether or not it is empty.
    EXPECT_FALSE(defaults.boolForKey("list"));

    // A file that cannot be read holds nothing; the next change writes a fresh one.
    root.put(defaults.path(), "garbage");
    EXPECT_FALSE(defaults.boolForKey("yes"));
    defaults.setBool(true, "fresh");
    EXPECT_EQ(PropertyList::read(defaults.path()), Value::dictionary({{"fresh", true}}));
}

TEST(UserDefaults, StandardFollowsTheHostsDomainAndWithoutOneDoesNothing) {
    PhoneRoot root;
    UserDefaults::setStandardDomain("");
    // Without a domain there is no path, so the change is dropped and not even the Preferences
    // folder appears.
    UserDefaults::standard().setBool(true, "x");
    EXPECT_FALSE(UserDefaults::standard().boolForKey("x"));
    EXPECT_EQ(UserDefaults::standard().path(), "");
    EXPECT_FALSE(PhoneFileSystem::fileExists("/var/mobile/Library/Preferences"));

    UserDefaults::setStandardDomain("com.apple.springboard");
    UserDefaults::standard().setBool(true, "x");
    // A separate instance finds the value, which shows that the standard one wrote to this
    // domain's file.
    EXPECT_TRUE(UserDefaults("com.apple.springboard").boolForKey("x"));
    // The domain outlives the test, and PhoneRoot restores only the root, so it is cleared by
    // hand.
    UserDefaults::setStandardDomain("");
}
