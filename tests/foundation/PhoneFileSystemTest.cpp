/*
 * Checks how phone paths map to paths on this machine under a configurable root, and how folder
 * queries behave through that mapping. The root is shared by the whole process, so the first two
 * tests save it and put it back by hand, while the last leaves that to PhoneRoot. The mapping
 * tests only compare strings and need nothing on disk.
 */
#include "platform/foundation/PhoneFileSystem.h"

#include "tests/foundation/PhoneRoot.h"

#include <gtest/gtest.h>

using foundation::PhoneFileSystem;

TEST(PhoneFileSystem, WithoutARootPhonePathsAreUsedAsTheyAre) {
    std::string previous = PhoneFileSystem::root();
    PhoneFileSystem::setRoot("");
    EXPECT_EQ(PhoneFileSystem::resolve("/var/mobile/Library/x.plist"), "/var/mobile/Library/x.plist");
    EXPECT_EQ(PhoneFileSystem::resolve("relative/x"), "relative/x");
    PhoneFileSystem::setRoot(previous);
}

TEST(PhoneFileSystem, ResolvesUnderTheRootWithoutClimbingAboveIt) {
    std::string previous = PhoneFileSystem::root();
    PhoneFileSystem::setRoot("/tmp/phone/");
    // A `..` never climbs above the root: in the passwd case two of them cancel the two folders
    // and the third has nothing left to remove. Empty and `.` components vanish, a trailing slash
    // is kept, and a relative path counts from the root, but an empty path stays empty.
    struct Case {
        const char* phonePath;
        const char* expected;
    } cases[] = {
        {"/var/mobile/Library/Preferences/a.plist", "/tmp/phone/var/mobile/Library/Preferences/a.plist"},
        {"/Library/Vantorilex/[responsive] particles/animation.json",
         "/tmp/phone/Library/Vantorilex/[responsive] particles/animation.json"},
        {"/Library/Vantorilex/../../../etc/passwd", "/tmp/phone/etc/passwd"},
        {"/../..", "/tmp/phone/"},
        {"/Library//./Vantorilex/", "/tmp/phone/Library/Vantorilex/"},
        {"usr/bin/killall", "/tmp/phone/usr/bin/killall"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneFileSystem::resolve(c.phonePath), c.expected) << c.phonePath;
    // The root was set with a trailing slash and is reported without it.
    EXPECT_EQ(PhoneFileSystem::root(), "/tmp/phone");
    EXPECT_EQ(PhoneFileSystem::homeDirectory(), "/var/mobile");
    PhoneFileSystem::setRoot(previous);
}

TEST(PhoneFileSystem, FoldersAndTheirContents) {
    PhoneRoot root;
    EXPECT_FALSE(PhoneFileSystem::fileExists("/Library/Vantorilex"));
    // A missing folder gives no list at all, which differs from the empty list that an existing
    // empty folder gives below.
    EXPECT_FALSE(PhoneFileSystem::contentsOfDirectory("/Library/Vantorilex"));
    ASSERT_TRUE(PhoneFileSystem::createDirectory("/Library/Vantorilex/[responsive] b"));
    EXPECT_TRUE(PhoneFileSystem::createDirectory("/Library/Vantorilex")); // already there
    root.put("/Library/Vantorilex/c.json", "{}");
    root.put("/Library/Vantorilex/A.json", "{}");
    root.put("/Library/Vantorilex/supporting_files/x", "");

    // Names come back without their path, sorted by character code: "A" is 65, "[" is 91 and "c"
    // is 99. Subfolders are listed, but not what they contain.
    EXPECT_EQ(PhoneFileSystem::contentsOfDirectory("/Library/Vantorilex"),
              (std::vector<std::string>{"A.json", "[responsive] b", "c.json", "supporting_files"}));
    EXPECT_EQ(PhoneFileSystem::contentsOfDirectory("/Library/Vantorilex/[responsive] b"),
              std::vector<std::string>{});
    EXPECT_FALSE(PhoneFileSystem::contentsOfDirectory("/Library/Vantorilex/c.json")) << "a file is no folder";
    EXPECT_TRUE(PhoneFileSystem::fileExists("/Library/Vantorilex/c.json"));
    EXPECT_FALSE(PhoneFileSystem::isDirectory("/Library/Vantorilex/c.json"));
    EXPECT_TRUE(PhoneFileSystem::isDirectory("/Library/Vantorilex/supporting_files"));
    EXPECT_FALSE(PhoneFileSystem::createDirectory("/Library/Vantorilex/c.json/below"));
    EXPECT_FALSE(PhoneFileSystem::fileExists(""));
}
