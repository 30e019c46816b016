/*
 * Tests the specifier, which wraps one entry of a settings list together with the object that
 * answers its selectors. Entries are built in memory, without a file or a page. The tests cover
 * which entries are accepted, how properties are read back as a name, a cell type or a selector,
 * and what callers get when a property is missing or has the wrong type.
 */
#include "platform/preferences/Specifier.h"

#include <gtest/gtest.h>

using foundation::Value;
using preferences::CellType;
using preferences::Specifier;

namespace {

TEST(Specifier, AnEntryThatIsNoDictionaryMakesNone) {
    // Nil, a string and an array are each refused with a null pointer, so a caller that loads a
    // list has to check the result.
    EXPECT_EQ(Specifier::fromEntry(Value(), nullptr), nullptr);
    EXPECT_EQ(Specifier::fromEntry(Value("PSSwitchCell"), nullptr), nullptr);
    EXPECT_EQ(Specifier::fromEntry(Value::array(), nullptr), nullptr);
}

TEST(Specifier, CarriesItsEntryAndTarget) {
    // The test holds the target through this one pointer, so the reset near the end destroys it.
    auto target = std::make_shared<runtime::Object>(runtime::Object::objectClass());
    auto specifier = Specifier::fromEntry(Value::dictionary({{"cell", "PSSwitchCell"},
                                                             {"key", "lsenabled"},
                                                             {"label", "Enabled"},
                                                             {"get", "getValueForSpecifier:"},
                                                             {"set", ""},
                                                             {"action", 3}}),
                                          target);
    ASSERT_TRUE(specifier);
    EXPECT_EQ(specifier->propertyForKey("key"), Value("lsenabled"));
    EXPECT_TRUE(specifier->propertyForKey("defaults").isNil());
    // The empty "set" and the number under "action" still count among the six properties. They are
    // rejected when asked for as selectors, not when the entry is read.
    EXPECT_EQ(specifier->properties().count(), 6u);
    EXPECT_EQ(specifier->name(), "Enabled");
    EXPECT_EQ(specifier->cellType(), CellType::Switch);
    EXPECT_EQ(specifier->target(), target);
    EXPECT_EQ(specifier->selectorForKey("get"), "getValueForSpecifier:");
    // An empty or non-string selector is none.
    EXPECT_EQ(specifier->selectorForKey("set"), std::nullopt);
    EXPECT_EQ(specifier->selectorForKey("action"), std::nullopt);
    // The target is held weakly.
    target.reset();
    EXPECT_EQ(specifier->target(), nullptr);
}

TEST(Specifier, CellTypesByName) {
    // An entry with an empty cell name gets the static type, so it still has a usable type.
    const std::pair<const char*, CellType> cases[] = {
        {"PSGroupCell", CellType::Group},       {"PSSwitchCell", CellType::Switch},
        {"PSLinkListCell", CellType::LinkList}, {"PSButtonCell", CellType::Button},
        {"PSStaticTextCell", CellType::Static}, {"", CellType::Static}};
    for (const auto& [cell, type] : cases) {
        Specifier specifier(Value::dictionary({{"cell", cell}}));
        EXPECT_EQ(specifier.cellType(), type) << cell;
    }
}

TEST(Specifier, ValuesAndTitlesAreArraysOrEmpty) {
    Specifier specifier(Value::dictionary());
    // Nil titles become an empty array, so callers can count and index them without testing for
    // nil first.
    specifier.setValues(Value::array({"a.json", "b"}), Value());
    EXPECT_EQ(specifier.values().count(), 2u);
    EXPECT_TRUE(specifier.titles().isArray());
    EXPECT_EQ(specifier.titles().count(), 0u);
}

} // namespace
