/*
 * Checks how the pane's controller reads and writes single settings in a property list, and what
 * it logs on the way. The getter turns the stored value into text, with built-in answers for two
 * example keys; the setter reads the whole file, changes one key and replaces the file. Both take
 * the key and the file from the specifier they are given, so most tests make a bare specifier
 * instead of using the pane's list. The captured log is shared by the whole test, so takeLog() is
 * called between steps to keep the expected lines apart.
 */
#include "PaneFixture.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/preferences/Specifier.h"

#include <filesystem>
#include <sys/stat.h>

using foundation::Value;
using preferences::Specifier;

namespace {

// This is a path as the phone sees it. Direct access from the test has to go through
// PhoneFileSystem::resolve, which gives the real file inside the test's root.
constexpr const char* fullPath = "/var/mobile/Library/Preferences/com.qelvo.VantorilexSettings.plist";

// Makes a specifier with just the two properties that storage depends on. Passing nil for either
// one stands for a specifier that lacks it.
std::shared_ptr<Specifier> cell(Value key, Value defaults = "com.qelvo.VantorilexSettings") {
    Value properties = Value::dictionary();
    properties.setObject(std::move(key), "key");
    properties.setObject(std::move(defaults), "defaults");
    return std::make_shared<Specifier>(properties);
}

class ValueStorage : public PaneFixture {};

TEST_F(ValueStorage, GetterReadsTheStoredValueAsText) {
    // One reading: what is in the file, which key is asked for, the text expected back and the
    // exact line logged. An expected nullopt means that the getter has no value to give, which is
    // different from empty text.
    struct Case {
        const char* name;
        Value stored; // nil: no settings file
        std::string key;
        std::optional<std::string> expected;
        std::string logLine;
    };
    // The last cases show the conversion to text: true becomes "1", 2.5 stays "2.5" and 3.0 loses
    // its fraction to become "3". The two example keys get their fallback text both with no file
    // and with an empty one, but the log still says that the key was not found.
    const Case cases[] = {
        {"missing file", Value(), "lsenabled", std::nullopt,
         std::string("key 'lsenabled' not found in plist '") + fullPath + "'"},
        {"missing key", Value::dictionary({{"sbenabled", true}}), "lsenabled", std::nullopt,
         std::string("key 'lsenabled' not found in plist '") + fullPath + "'"},
        {"example fallback", Value(), "TextExample", "Go Red Sox!",
         std::string("key 'TextExample' not found in plist '") + fullPath + "'"},
        {"mode fallback", Value::dictionary(), "mode", "ValueOfAnExampleSetting",
         std::string("key 'mode' not found in plist '") + fullPath + "'"},
        {"stored example", Value::dictionary({{"TextExample", "Go Sox"}}), "TextExample", "Go Sox",
         std::string("read key 'TextExample' with value 'Go Sox' from plist '") + fullPath + "'"},
        {"boolean", Value::dictionary({{"lsenabled", true}}), "lsenabled", "1",
         std::string("read key 'lsenabled' with value '1' from plist '") + fullPath + "'"},
        {"real", Value::dictionary({{"loops", 2.5}}), "loops", "2.5",
         std::string("read key 'loops' with value '2.5' from plist '") + fullPath + "'"},
        {"whole real", Value::dictionary({{"loops", 3.0}}), "loops", "3",
         std::string("read key 'loops' with value '3' from plist '") + fullPath + "'"},
    };
    for (const Case& c : cases) {
        // Each case starts without a file, so nothing of the previous case can answer. Removing a
        // file that does not exist is no error, which the first case relies on.
        std::filesystem::remove(foundation::PhoneFileSystem::resolve(fullPath));
        if (!c.stored.isNil())
            writeSettings(c.stored);
        // Clears the log just before the read, because the comparison below demands exactly one
        // line.
        takeLog();
        EXPECT_EQ(m_controller->getValueForSpecifier(cell(c.key)), c.expected) << c.name;
        EXPECT_EQ(takeLog(), std::vector<std::string>{c.logLine}) << c.name;
    }
}

TEST_F(ValueStorage, GetterPathRuleAndMissingDefaults) {
    // A defaults entry that is a full path is used where it stands, with ".plist" added:
    // "/var/mobile/custom" reads "/var/mobile/custom.plist". A plain name leads to the Preferences
    // folder instead.
    m_root.put("/var/mobile/custom.plist",
               *foundation::PropertyList::xml(Value::dictionary({{"mode", "x"}})));
    EXPECT_EQ(m_controller->getValueForSpecifier(cell("mode", "/var/mobile/custom")), "x");
    EXPECT_EQ(takeLog(), std::vector<std::string>{
                             "read key 'mode' with value 'x' from plist '/var/mobile/custom.plist'"});

    // Without a file name only the examples answer, and nothing is logged.
    EXPECT_EQ(m_controller->getValueForSpecifier(cell("mode", Value())), "ValueOfAnExampleSetting");
    EXPECT_EQ(m_controller->getValueForSpecifier(cell("loops", Value())), std::nullopt);
    EXPECT_TRUE(takeLog().empty());

    // A file that is no dictionary reads as a missing key.
    m_root.put(fullPath, "not a property list");
    EXPECT_EQ(m_controller->getValueForSpecifier(cell("TextExample")), "Go Red Sox!");
    EXPECT_EQ(takeLog(), std::vector<std::string>{std::string("key 'TextExample' not found in plist '") +
                                                  fullPath + "'"});
}

TEST_F(ValueStorage, SetterRewritesTheWholeFileWithTheOneKeyChanged) {
    // Three values of different types are stored so that the rewrite can be seen to keep the two
    // it was not asked to change.
    writeSettings(
        Value::dictionary({{"animation", "[responsive] particles"}, {"lsenabled", true}, {"loops", 2.0}}));
    // The inode number is kept to tell later whether the file was replaced or written over in
    // place.
    struct stat before {};
    ASSERT_EQ(::stat(foundation::PhoneFileSystem::resolve(fullPath).c_str(), &before), 0);
    takeLog();

    m_controller->setValue(Value(false), cell("lsenabled"));
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{
                  "[Tovik] Setting value for lsenabled",
                  std::string("[Tovik] saved key 'lsenabled' with value '0' to plist '") + fullPath + "'"}));
    Value settings = readSettings();
    EXPECT_EQ(settings, Value::dictionary(
                            {{"animation", "[responsive] particles"}, {"lsenabled", false}, {"loops", 2.0}}));
    // The log prints the value as '0', but in the file it must remain a boolean and not turn into
    // a number.
    EXPECT_TRUE(settings["lsenabled"].isBoolean());
    EXPECT_TRUE(m_root.get(fullPath).starts_with("<?xml"));
    // Written whole into a new file that replaced the old one, with nothing left beside it.
    struct stat after {};
    ASSERT_EQ(::stat(foundation::PhoneFileSystem::resolve(fullPath).c_str(), &after), 0);
    // A new file that takes the old one's place by renaming exists beside it for a moment, so the
    // two inode numbers must differ. Writing into the old file would keep the number.
    EXPECT_NE(before.st_ino, after.st_ino);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(
             foundation::PhoneFileSystem::resolve("/var/mobile/Library/Preferences")))
        ++files;
    // A temporary file left in the folder would make this 2.
    EXPECT_EQ(files, 1u);
}

TEST_F(ValueStorage, TheFirstChangeCreatesTheFile) {
    // No settings file exists yet, so the setter has to start from an empty dictionary. The value
    // written as 3.0 comes back through the getter as "3".
    m_controller->setValue(Value(3.0), cell("loops"));
    EXPECT_EQ(readSettings(), Value::dictionary({{"loops", 3.0}}));
    EXPECT_EQ(m_controller->getValueForSpecifier(cell("loops")), "3");
}

TEST_F(ValueStorage, SetterLeavesTheFileAloneWhenItCannotWriteYetLogsBothLines) {
    // The setter logs this line whenever it has a path, even if nothing was written, so it is no
    // proof of a save. The checks on the file itself carry that part.
    const std::string saved =
        std::string("[Tovik] saved key 'lsenabled' with value '1' to plist '") + fullPath + "'";

    // A file that is no dictionary stays as it was.
    m_root.put(fullPath, "not a property list");
    m_controller->setValue(Value(true), cell("lsenabled"));
    EXPECT_EQ(m_root.get(fullPath), "not a property list");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[Tovik] Setting value for lsenabled", saved}));

    // A folder that cannot be written.
    m_controller->setValue(Value(true), cell("lsenabled", "/var/missing/folder/settings"));
    // The setter does not create missing folders; the path stays absent.
    EXPECT_FALSE(foundation::PhoneFileSystem::fileExists("/var/missing/folder/settings.plist"));
    EXPECT_EQ(
        takeLog(),
        (std::vector<std::string>{
            "[Tovik] Setting value for lsenabled",
            "[Tovik] saved key 'lsenabled' with value '1' to plist '/var/missing/folder/settings.plist'"}));

    // No file name: only the first line.
    m_controller->setValue(Value(true), cell("lsenabled", Value()));
    EXPECT_EQ(takeLog(), std::vector<std::string>{"[Tovik] Setting value for lsenabled"});
}

TEST_F(ValueStorage, SetterWithoutKeyOrValueKeepsTheFile) {
    writeSettings(Value::dictionary({{"lsenabled", true}}));
    // Three calls that must change nothing: a nil value, a missing key and a null specifier. In
    // particular, a nil value does not delete the stored key.
    m_controller->setValue(Value(), cell("lsenabled"));
    m_controller->setValue(Value(true), cell(Value()));
    m_controller->setValue(Value(true), nullptr);
    EXPECT_EQ(readSettings(), Value::dictionary({{"lsenabled", true}}));
}

TEST_F(ValueStorage, TheListComesFromTheBundleOnceAndNamesThePane) {
    const auto& specifiers = m_controller->specifiers();
    ASSERT_FALSE(specifiers.empty());
    // The same address and the same first specifier on a second call show that the list is built
    // once and kept. Other code can therefore compare specifiers by identity.
    EXPECT_EQ(&m_controller->specifiers(), &specifiers);
    EXPECT_EQ(m_controller->specifiers().front(), specifiers.front());

    // Every setting cell reads and writes through the controller, in the settings file.
    std::size_t settingCells = 0;
    for (const auto& specifier : specifiers) {
        // Entries without a key store nothing, so the rules below do not apply to them.
        if (specifier->propertyForKey("key").isNil())
            continue;
        ++settingCells;
        EXPECT_EQ(specifier->propertyForKey("defaults"), Value("com.qelvo.VantorilexSettings"));
        EXPECT_EQ(specifier->selectorForKey("get"), "getValueForSpecifier:");
        EXPECT_EQ(specifier->selectorForKey("set"), "setValue:forSpecifier:");
        EXPECT_EQ(specifier->target(), m_controller);
    }
    // Guards against a list in which no entry has a key, for which the loop would pass without
    // checking anything.
    EXPECT_GE(settingCells, 10u);
    auto animation = specifierForKey("animation");
    // Classes and data sources are given as names, so renaming a class or method in code without
    // changing the bundle's list would break the row. These checks catch that for the chooser and
    // the stepper cell.
    EXPECT_EQ(animation->selectorForKey("detail"), "AnimationSelector");
    EXPECT_EQ(animation->selectorForKey("titlesDataSource"), "animationTitles");
    EXPECT_EQ(animation->selectorForKey("valuesDataSource"), "animationValues");
    EXPECT_EQ(specifierForKey("loops")->selectorForKey("cellClass"), "PHVerticalAdjustmentTableCell");
}

} // namespace
