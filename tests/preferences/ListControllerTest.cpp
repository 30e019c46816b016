/*
 * Tests how a settings list gets from a property list to live values. The fixture writes a page's
 * entries to a file and loads them as specifiers whose target is an in-memory page. Reads and
 * writes then travel from a specifier, a switch cell or the list of choices, through the selector
 * named in the entry, to the page's map, which the tests inspect directly. The order of entries in
 * SetUp matters, since the tests pick specifiers by index.
 */
#include "platform/preferences/ListController.h"

#include "platform/foundation/PropertyList.h"
#include "platform/preferences/ListItemsController.h"
#include "platform/preferences/Specifier.h"
#include "platform/preferences/SwitchTableCell.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/foundation/PhoneRoot.h"

#include <gtest/gtest.h>
#include <map>

using foundation::Value;
using preferences::ListController;
using preferences::ListItemsController;
using preferences::Specifier;

namespace {

// A page that keeps its values in memory and answers the list's selectors.
class MemoryPage : public ListController {
  public:
    // Registered once, on the first call, with the list controller's class as its parent. The
    // handlers cast self to MemoryPage, so the class is to be used for objects of this type alone.
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            runtime::Class* c = runtime::registerClass("TestMemoryPage", ListController::objcClass());
            c->replaceMethod(
                "get:", runtime::Imp::of([](const runtime::id& self, const runtime::id& specifier) {
                    auto page = std::static_pointer_cast<MemoryPage>(self);
                    // Indexing the map inserts a default value when the key is not there yet. A
                    // plain read can therefore make the map larger, which matters to a test that
                    // counts its entries.
                    return page->stored
                        [std::static_pointer_cast<Specifier>(specifier)->propertyForKey("key").stringValue()];
                }));
            c->replaceMethod("set:specifier:", runtime::Imp::of([](const runtime::id& self, Value value,
                                                                   const runtime::id& specifier) {
                                 auto page = std::static_pointer_cast<MemoryPage>(self);
                                 // The value is filed under the specifier's own "key" property, so
                                 // one pair of selectors serves all rows. Two entries with the
                                 // same key would share a value.
                                 page->stored[std::static_pointer_cast<Specifier>(specifier)
                                                  ->propertyForKey("key")
                                                  .stringValue()] = value;
                             }));
            // The link list entry names this selector as the source of both its values and its
            // titles, so a row shows the same text that it stores.
            c->replaceMethod("choices", runtime::Imp::of([](const runtime::id&) {
                                 return Value::array({"a.json", "b"});
                             }));
            c->replaceMethod("tapped:",
                             runtime::Imp::of([](const runtime::id& self, const runtime::id& specifier) {
                                 std::static_pointer_cast<MemoryPage>(self)->tapped.push_back(specifier);
                             }));
            return c;
        }();
        return cls;
    }
    MemoryPage() : ListController(objcClass()) {}
    std::map<std::string, Value> stored;
    std::vector<runtime::id> tapped;
};

Value entry(std::initializer_list<std::pair<const std::string, Value>> properties) {
    return Value::dictionary(properties);
}

class ListFixture : public ::testing::Test {
  protected:
    // Loaded in this order, index 0 is the switch, 1 the group, 2 the button and 3 the link list.
    // The plain string at the end is there to be skipped.
    void SetUp() override {
        Value list = entry(
            {{"items",
              Value::array({
                  entry(
                      {{"cell", "PSSwitchCell"}, {"key", "top"}, {"get", "get:"}, {"set", "set:specifier:"}}),
                  entry({{"cell", "PSGroupCell"}, {"label", "Group"}}),
                  entry({{"cell", "PSButtonCell"}, {"label", "Tap"}, {"action", "tapped:"}}),
                  entry({{"cell", "PSLinkListCell"},
                         {"key", "choice"},
                         {"get", "get:"},
                         {"set", "set:specifier:"},
                         {"valuesDataSource", "choices"},
                         {"titlesDataSource", "choices"}}),
                  Value("not an entry"),
              })}});
        // The folder is made before the file is written into it. A fatal failure in SetUp keeps
        // the test body from running, so no test goes on to index an empty list.
        ASSERT_TRUE(foundation::PhoneFileSystem::createDirectory("/Bundle"));
        ASSERT_TRUE(foundation::PropertyList::write("/Bundle/Page.plist", list,
                                                    foundation::PropertyList::Atomically::No));
        page = std::make_shared<MemoryPage>();
        // The bundle path must be set before the load, which looks for "Page" in it by name,
        // without the extension.
        page->setBundlePath("/Bundle");
        specifiers = page->loadSpecifiersFromPlistName("Page", page);
    }

    // Declared first, so it is built before the page and the specifiers and destroyed after them.
    PhoneRoot root;
    std::shared_ptr<MemoryPage> page;
    std::vector<std::shared_ptr<Specifier>> specifiers;
};

TEST_F(ListFixture, LoadsTheEntriesBoundToTheTarget) {
    // Five entries went in and four come out: the one that is not a dictionary is left out without
    // failing the rest.
    ASSERT_EQ(specifiers.size(), 4u);
    for (const auto& specifier : specifiers)
        EXPECT_EQ(specifier->target(), page);
    // The values are not in the file. They are the answer of the target's "choices" selector, so
    // they depend on the target being given at load time.
    EXPECT_EQ(specifiers[3]->values(), Value::array({"a.json", "b"}));
    EXPECT_TRUE(page->loadSpecifiersFromPlistName("Missing", page).empty());
    // This path leads back to the file that does exist, so the empty result shows that a name that
    // steps out of the folder is refused.
    EXPECT_TRUE(page->loadSpecifiersFromPlistName("../Bundle/Page", page).empty());
    // Loading returns the specifiers without installing them on the page itself.
    EXPECT_TRUE(page->specifiers().empty());
}

TEST_F(ListFixture, ValuesPassThroughTheNamedSelectors) {
    page->stored["top"] = Value(true);
    // These calls are static: the page is reached through the specifier's target and its "get" and
    // "set" selectors.
    EXPECT_EQ(ListController::readPreferenceValue(specifiers[0]), Value(true));
    ListController::setPreferenceValue(Value(false), specifiers[0]);
    EXPECT_EQ(page->stored["top"], Value(false));
    // A button has no getter or setter: nothing passes.
    EXPECT_TRUE(ListController::readPreferenceValue(specifiers[1]).isNil());
    ListController::setPreferenceValue(Value(1), specifiers[1]);
    // "top" is still the single key. A read or write that got through for the other specifier
    // would have added an entry.
    EXPECT_EQ(page->stored.size(), 1u);

    auto cell = std::make_shared<preferences::SwitchTableCell>()->initWithStyle(
        ui::TableViewCellStyle::Value1, std::nullopt, specifiers[0]);
    auto switchCell = std::static_pointer_cast<preferences::SwitchTableCell>(cell);
    // The string "1" counts as on, so a value need not be stored as a boolean.
    switchCell->setValue(Value("1"));
    EXPECT_TRUE(switchCell->control()->isOn());
    switchCell->control()->toggle();
    EXPECT_EQ(page->stored["top"], Value(false));
}

TEST_F(ListFixture, ListPageChecksTheStoredRowAndStoresTheChosenOne) {
    auto items = std::make_shared<ListItemsController>();
    items->setSpecifier(specifiers[3]);
    EXPECT_EQ(items->numberOfRowsInGroup(0), 2u);
    // With nothing stored there is no checked row, which is different from row 0.
    EXPECT_EQ(items->checkedRow(), std::nullopt);
    // The map is changed behind the controller's back and the checked row follows, so it is worked
    // out from the stored value: "b" is the second choice, row 1.
    page->stored["choice"] = Value("b");
    EXPECT_EQ(items->checkedRow(), 1u);
    EXPECT_EQ(items->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "a.json");
    // With two rows, index 2 is the first one past the end and gives no cell.
    EXPECT_EQ(items->cellForRowAtIndexPath({0, 2}), nullptr);

    items->tableViewDidSelectRowAtIndexPath(items->table(), {0, 0});
    EXPECT_EQ(page->stored["choice"], Value("a.json"));
    EXPECT_EQ(items->checkedRow(), 0u);
    // Rows beyond either end are ignored, so the earlier choice stays in place.
    items->tableViewDidSelectRowAtIndexPath(items->table(), {0, 5});
    items->tableViewDidSelectRowAtIndexPath(items->table(), {0, -1});
    EXPECT_EQ(page->stored["choice"], Value("a.json"));
}

} // namespace
