/*
 * Checks how labels break text into lines and how a table turns a data source's answers into rows,
 * heights and reused cells. RowSource plays both data source and delegate: the table calls it by
 * selector, and the registered methods forward to its plain fields, which a test sets beforehand.
 * A changed field shows after reloadData followed by layoutIfNeeded. The created counter and the
 * selected list record what the table asked for and reported back.
 */
#include "platform/ui/TableView.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A data source and delegate over a list of (title, details) rows in one or more sections.
class RowSource : public runtime::Object {
  public:
    static runtime::Class* objcClass() {
        static runtime::Class* const cls = [] {
            using runtime::id;
            using runtime::Imp;
            runtime::Class* c = runtime::registerClass("TestRowSource", runtime::Object::objectClass());
            c->replaceMethod("numberOfSectionsInTableView:", Imp::of([](const id& self, const id&) -> long {
                                 return source(self).sections;
                             }));
            // The section is ignored, so all sections have the same rows: 30 rows in 2 sections
            // make 60 in the table.
            c->replaceMethod("tableView:numberOfRowsInSection:",
                             Imp::of([](const id& self, const id&, long) -> long {
                                 return static_cast<long>(source(self).rows.size());
                             }));
            c->replaceMethod("tableView:cellForRowAtIndexPath:",
                             Imp::of([](const id& self, const id& table, ui::IndexPath path) -> id {
                                 return source(self).cell(static_cast<ui::TableView&>(*table), path);
                             }));
            // One height serves all rows. The default, TableViewAutomaticDimension, leaves the
            // table to size a row from its cell's text.
            c->replaceMethod("tableView:heightForRowAtIndexPath:",
                             Imp::of([](const id& self, const id&, ui::IndexPath) -> double {
                                 return source(self).height;
                             }));
            c->replaceMethod("tableView:didSelectRowAtIndexPath:",
                             Imp::of([](const id& self, const id&, ui::IndexPath path) {
                                 source(self).selected.push_back(path);
                             }));
            return c;
        }();
        return cls;
    }
    // The cast is unchecked; it holds because these methods are registered only on the class that
    // RowSource objects carry.
    static RowSource& source(const runtime::id& self) { return static_cast<RowSource&>(*self); }

    RowSource() : Object(objcClass()) {}

    std::shared_ptr<ui::TableViewCell> cell(ui::TableView& table, ui::IndexPath path) {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        // Only a cell that could not be reused is counted. The line limit of 0 is set once here
        // and stays with the cell on reuse.
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "Cell");
            cell->detailTextLabel()->setNumberOfLines(0);
            ++created;
        }
        // Both texts are set on either path, as a reused cell still shows those of its earlier
        // row.
        cell->textLabel()->setText(rows[static_cast<std::size_t>(path.row)].first);
        cell->detailTextLabel()->setText(rows[static_cast<std::size_t>(path.row)].second);
        return cell;
    }

    long sections = 1;
    std::vector<std::pair<std::string, std::string>> rows;
    double height = ui::TableViewAutomaticDimension;
    int created = 0;
    std::vector<ui::IndexPath> selected;
};

std::vector<std::string> titles(const ui::TableView& table) {
    std::vector<std::string> result;
    // Only built cells are listed, and one without text shows as "?", so it cannot pass for a
    // title.
    for (const auto& cell : table.visibleCells())
        result.push_back(cell->textLabel()->text().value_or("?"));
    return result;
}

TEST(Label, LinesBreakAtNewlinesAndWrapAtBlanksOnlyWhenMoreThanOneLineIsAllowed) {
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(10)); // 5 points a character
    label->setText("What's New in\nVantorilex?");
    label->setNumberOfLines(2);
    // 375 points hold 75 characters, so the only break is the newline.
    EXPECT_EQ(label->linesForWidth(375), (std::vector<std::string>{"What's New in", "Vantorilex?"}));
    label->setText("one two three four");
    label->setNumberOfLines(0);
    // 40 points hold 8 characters. "one two" takes 7; adding "three" would make 13, and "three
    // four" needs 10, so both break.
    EXPECT_EQ(label->linesForWidth(40), (std::vector<std::string>{"one two", "three", "four"}));
    // Three lines of 10 * 1.2 = 12 points make 36.
    EXPECT_EQ(label->sizeThatFits({40, 0}).height, 36);
    label->setNumberOfLines(1);
    // With one line allowed the text stays whole, although its 18 characters need 90 points.
    EXPECT_EQ(label->linesForWidth(40), (std::vector<std::string>{"one two three four"}));
    label->setText(std::nullopt);
    EXPECT_EQ(label->sizeThatFits({40, 0}).height, 0);
    EXPECT_FALSE(label->isUserInteractionEnabled());
}

TEST(TableView, RowsComeInOrderAndSelfSizeToTheirText) {
    auto source = std::make_shared<RowSource>();
    // The second row's details are far wider than the table, so they must wrap and make the row
    // taller than the first.
    source->rows = {{"Short", "One line"}, {"Long", std::string(400, 'x') + " " + std::string(200, 'y')}};
    auto owned =
        std::make_shared<ui::TableView>(graphics::Rect{{0, 0}, {375, 443}}, ui::TableViewStyle::Plain);
    owned->setDataSource(source);
    owned->setDelegate(source);
    owned->layoutIfNeeded();
    EXPECT_EQ(titles(*owned), (std::vector<std::string>{"Short", "Long"}));
    auto first = owned->rectForRowAtIndexPath({0, 0});
    auto second = owned->rectForRowAtIndexPath({0, 1});
    ASSERT_TRUE(first && second);
    // Two lines of 17 and 12 points with their margins.
    EXPECT_DOUBLE_EQ(first->size.height, 17 * 1.2 + 12 * 1.2 + 2 * ui::TableViewCell::verticalMargin);
    EXPECT_GT(second->size.height, first->size.height);
    // Rows touch without a gap, and the content ends where the last row does.
    EXPECT_EQ(second->origin.y, first->maxY());
    EXPECT_EQ(owned->contentSize().height, second->maxY());

    source->height = 60; // a fixed answer wins
    // The new height is read on a reload.
    owned->reloadData();
    owned->layoutIfNeeded();
    EXPECT_EQ(owned->rectForRowAtIndexPath({0, 1})->size.height, 60);
}

TEST(TableView, CellsAreReusedAcrossReloadsAndRowsPastTheBottomAreNotBuilt) {
    auto source = std::make_shared<RowSource>();
    for (int i = 0; i < 30; ++i)
        source->rows.emplace_back("row " + std::to_string(i), "d");
    source->sections = 2;
    source->height = 44;
    auto table =
        std::make_shared<ui::TableView>(graphics::Rect{{0, 0}, {320, 100}}, ui::TableViewStyle::Plain);
    table->setDataSource(source);
    table->setDelegate(source);
    table->layoutIfNeeded();
    // 44-point rows: three reach into a 100-point table.
    EXPECT_EQ(titles(*table), (std::vector<std::string>{"row 0", "row 1", "row 2"}));
    EXPECT_EQ(source->created, 3);
    // The content height counts all 60 rows, although only three cells were built.
    EXPECT_EQ(table->contentSize().height, 60 * 44);
    table->reloadData();
    table->layoutIfNeeded();
    // The reload hands the three cells back for reuse, so no new one is made.
    EXPECT_EQ(source->created, 3);
    // Section 0 is 30 * 44 = 1320 points tall, so this offset puts the first row of section 1 at
    // the top edge.
    table->setContentOffset({0, 30 * 44});
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (ui::IndexPath{1, 0}));
    // Selecting as a user does must reach the delegate with both section and row intact.
    table->selectRowByUser({1, 2});
    EXPECT_EQ(source->selected, (std::vector<ui::IndexPath>{{1, 2}}));
}

TEST(TableView, WithoutADataSourceOrWithoutCellsItStaysEmpty) {
    auto table =
        std::make_shared<ui::TableView>(graphics::Rect{{0, 0}, {320, 100}}, ui::TableViewStyle::Plain);
    table->layoutIfNeeded();
    EXPECT_TRUE(table->visibleCells().empty());
    // No data source means no sections. The source set below reports one section without rows, and
    // the table stays just as empty.
    EXPECT_EQ(table->numberOfSections(), 0);
    auto source = std::make_shared<RowSource>();
    table->setDataSource(source);
    table->layoutIfNeeded();
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

} // namespace
