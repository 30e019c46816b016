/*
 * Drives the settings pane through its table, as a finger would, and checks what comes out at the
 * far end: opened addresses, the settings file and the preview window. A tap goes from the table
 * to the list controller, which for the animation row shows a chooser with a table of its own. A
 * tap there is stored in the settings file and also changes the shared preview window. The tests
 * find rows by label, so they do not depend on the order of the root list.
 */
#include "PaneFixture.h"
#include "Vantorilex/EWindow.h"
#include "VantorilexSettings/AnimationSelector.h"
#include "platform/foundation/Random.h"
#include "platform/lottie/AnimationView.h"
#include "platform/preferences/Specifier.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using foundation::Value;

namespace {

class PaneTable : public PaneFixture {
  protected:
    // The row of the root list whose label is `label`, as the table shows it.
    std::optional<ui::IndexPath> rowLabelled(const std::string& label) {
        auto table = m_controller->table();
        // Sections and rows are tried from the top, so with two equal labels the upper row wins. A
        // path may have no specifier, hence the null check before its name is compared.
        for (long section = 0; section < table->numberOfSections(); ++section) {
            for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
                auto specifier = m_controller->specifierAtIndexPath({section, row});
                if (specifier && specifier->name() == label)
                    return ui::IndexPath{section, row};
            }
        }
        return std::nullopt;
    }
};

TEST_F(PaneTable, TheTableAsksTheListThroughTheRuntime) {
    auto table = m_controller->table();
    EXPECT_EQ(table->dataSource(), m_controller);
    EXPECT_EQ(static_cast<std::size_t>(table->numberOfSections()), m_controller->numberOfGroups());
    EXPECT_GE(table->numberOfSections(), 4);
    table->layoutIfNeeded();
    auto first = table->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textLabel()->text(), "Enabled");

    auto link = rowLabelled("Follow on Twitter");
    ASSERT_TRUE(link);
    table->selectRowByUser(*link);
    EXPECT_EQ(ui::Application::shared()->openedURLs(),
              std::vector<std::string>{"https://social.example.com/@qelvo"});
}

TEST_F(PaneTable, TheChoosersTableStoresTheTappedEntry) {
    // The stored value is a bare title without extension, and the chooser must still match it to
    // an entry: row 2, counted from 0.
    writeSettings(Value::dictionary({{"animation", "particles"}}));
    auto row = rowLabelled("Animation");
    ASSERT_TRUE(row);
    m_controller->table()->selectRowByUser(*row);
    auto chooser = std::dynamic_pointer_cast<AnimationSelector>(m_controller->shownController());
    ASSERT_TRUE(chooser);
    auto table = chooser->table();
    ASSERT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_EQ(chooser->checkedRow(), 2u);
    table->layoutIfNeeded();
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->textLabel()->text(), "pulse");

    table->selectRowByUser({0, 3});
    // The row shows "pulse", but what is stored is the file name "pulse.json". The preview gets
    // that name joined to the animations folder.
    EXPECT_EQ(readSettings()["animation"], Value("pulse.json"));
    EXPECT_EQ(EWindow::sharedWindow()->animationPath(), "/Library/Vantorilex/pulse.json");
}

TEST_F(PaneTable, APreviewIsTintedOnlyWithTheOverrideColour) {
    auto row = rowLabelled("Animation");
    ASSERT_TRUE(row);
    m_controller->table()->selectRowByUser(*row);
    auto chooser = std::dynamic_pointer_cast<AnimationSelector>(m_controller->shownController());
    ASSERT_TRUE(chooser);
    chooser->view();
    auto window = EWindow::sharedWindow();
    // Pins the random source to 0, so the colour picked when no usable override is stored comes
    // out the same on each run: pure red in the last two cases below.
    foundation::ScopedRandomOverride baseColour(std::vector<std::uint32_t>{0});

    // No icon can be had in the Settings app: without the override the file's own colours stay.
    chooser->tableViewDidSelectRowAtIndexPath(chooser->table(), {0, 1});
    EXPECT_TRUE(window->animationView()->colorOverrides().empty());

    const std::pair<Value, graphics::Color> cases[] = {
        {Value("#00ff00"), graphics::Color::colorWithRed(0, 1, 0, 1)},
        {Value(), graphics::Color::colorWithRed(1, 0, 0, 1)},
        {Value("no colour"), graphics::Color::colorWithRed(1, 0, 0, 1)}};
    for (const auto& [stored, expected] : cases) {
        Value settings = Value::dictionary({{"responsiveOverride", true}});
        // Green must come through as stored, while nil and unreadable text both fall back to the
        // pinned red.
        settings.setObject(stored, "overrideColor");
        writeSettings(settings);
        chooser->tableViewDidSelectRowAtIndexPath(chooser->table(), {0, 1});
        const auto& overrides = window->animationView()->colorOverrides();
        // Without this check an empty list would skip the loop below and pass without comparing a
        // single colour.
        ASSERT_FALSE(overrides.empty()) << stored;
        for (const auto& colour : overrides)
            EXPECT_EQ(colour.color, expected) << stored << " " << colour.keyPath;
    }

    // A static entry is never tinted.
    chooser->tableViewDidSelectRowAtIndexPath(chooser->table(), {0, 3});
    // The settings of the last case still have the override switched on, so the empty list is due
    // to the entry itself and not to the settings.
    EXPECT_TRUE(window->animationView()->colorOverrides().empty());
}

} // namespace
