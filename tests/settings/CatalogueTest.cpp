/*
 * Checks how the settings controller turns the animation folder into two parallel lists, stored
 * values and displayed titles. Tests rebuild or delete the folder in the fixture's copy of the
 * data, then ask the controller or the animation row's specifier for the lists. Entry i of the
 * titles belongs to entry i of the values.
 */
#include "PaneFixture.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/preferences/Specifier.h"

#include <filesystem>

using foundation::Value;

namespace {

class Catalogue : public PaneFixture {
  protected:
    // Replaces the animation folder by one holding these entries (a name ending in "/" a folder).
    void makeFolder(const std::vector<std::string>& entries) {
        std::filesystem::path folder = foundation::PhoneFileSystem::resolve("/Library/Vantorilex");
        std::filesystem::remove_all(folder);
        // Created even when there are no entries, because an empty folder gives empty arrays while
        // a missing one gives nil.
        std::filesystem::create_directories(folder);
        for (const std::string& entry : entries) {
            // The slash only marks a folder and is cut off before the folder is made.
            if (entry.ends_with("/"))
                std::filesystem::create_directories(folder / entry.substr(0, entry.size() - 1));
            else
                m_root.put("/Library/Vantorilex/" + entry, "{}");
        }
    }
};

TEST_F(Catalogue, ValuesAndTitlesInTheListingsOrder) {
    struct Case {
        std::vector<std::string> entries;
        Value values;
        Value titles;
    };
    // The first row is created out of order to show that the lists are sorted. In the second,
    // "b.jsonic.json" loses ".json" twice and leaves "b" + "ic".
    const Case cases[] = {
        {{"supporting_files/", "pulse.json", "[responsive] particles/"},
         Value::array({"[responsive] particles", "pulse.json"}),
         Value::array({"[responsive] particles", "pulse"})},
        // ".json" goes wherever it stands, every time.
        {{"a.json.json", "b.jsonic.json", "c"},
         Value::array({"a.json.json", "b.jsonic.json", "c"}),
         Value::array({"a", "bic", "c"})},
        // The raw name "supporting_files" is dropped from both, before the endings come off.
        {{"supporting_files.json", "supporting_files"},
         Value::array({"supporting_files.json"}),
         Value::array({"supporting_files"})},
        {{}, Value::array(), Value::array()},
    };
    // One controller serves all the cases, so its lists have to follow the folder's present
    // contents, not an earlier reading.
    for (const Case& c : cases) {
        makeFolder(c.entries);
        EXPECT_EQ(m_controller->animationValues(), c.values);
        EXPECT_EQ(m_controller->animationTitles(), c.titles);
    }
}

// Nil here, where the last case above gets empty arrays.
TEST_F(Catalogue, AMissingFolderGivesNoLists) {
    std::filesystem::remove_all(foundation::PhoneFileSystem::resolve("/Library/Vantorilex"));
    EXPECT_TRUE(m_controller->animationValues().isNil());
    EXPECT_TRUE(m_controller->animationTitles().isNil());
}

TEST_F(Catalogue, TheAnimationRowTakesItsChoicesFromTheShippedFolder) {
    auto animation = specifierForKey("animation");
    EXPECT_EQ(animation->values(),
              Value::array({"[responsive] particles", "[responsive] rings", "particles", "pulse.json"}));
    EXPECT_EQ(animation->titles(),
              Value::array({"[responsive] particles", "[responsive] rings", "particles", "pulse"}));
}

} // namespace
