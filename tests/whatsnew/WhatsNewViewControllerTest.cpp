/*
 * Tests the "What's New" sheet from its stored values and first view load to layout, table rows
 * and the ways of leaving it. Tests of appearance only load the view or call the layout directly,
 * while tests of rows and leaving present the sheet on the fixture's root controller and advance
 * the clock. The central rule is when the sheet is recorded as seen: the confirm button records it
 * at once, the other ways only after the view has disappeared. Both the sheet's own buttons and
 * outside dismissal are tried.
 */
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/SystemColor.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/whatsnew/SheetFixture.h"

#include <string>
#include <vector>

namespace {

using graphics::Rect;

class WhatsNewSheet : public SheetFixture {};

// The "Close" button: the sheet keeps no field for it.
std::shared_ptr<ui::Button> closeButton(WhatsNewViewController& sheet) {
    // Takes the first button that is not the confirm button, so it depends on the sheet having
    // just these two. Asking for view() also loads the view if that has not happened yet.
    for (const auto& view : sheet.view()->subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(view);
        if (button && button != sheet.completionButton())
            return button;
    }
    return nullptr;
}

// Joins headline and description as "title|details". A missing text becomes empty, so an entry
// without a title reads "|no title" and one without details "Four|".
std::vector<std::string> rowTexts(const ui::TableView& table) {
    std::vector<std::string> texts;
    for (const auto& cell : table.visibleCells())
        texts.push_back(cell->textLabel()->text().value_or("") + "|" +
                        cell->detailTextLabel()->text().value_or(""));
    return texts;
}

TEST_F(WhatsNewSheet, ItKeepsItsValuesAndMakesNoViewsUntilItsViewLoads) {
    auto changes = foundation::Value::array({entry("A", "a")});
    auto sheet = makeSheet(changes);
    EXPECT_EQ(sheet->changes(), changes);
    EXPECT_EQ(sheet->version(), "2.0");
    EXPECT_EQ(sheet->name(), "Vantorilex");
    EXPECT_FALSE(sheet->isViewLoaded());
    // The accessors return null before loading, so code that uses them has to load the view first.
    EXPECT_FALSE(sheet->tableView() || sheet->titleLabel() || sheet->versionLabel() ||
                 sheet->completionButton());
    EXPECT_EQ(WhatsNewViewController::whatsNewSeenKey("Vantorilex", "2.0"), "Vantorilex-2.0");
}

TEST_F(WhatsNewSheet, TheTitleNamesTheProductOnItsSecondLineOverTheVersionInSmallGrey) {
    auto sheet = makeSheet(foundation::Value::array());
    // Loading the view is enough to create the labels and buttons; no presentation is needed.
    sheet->view();
    const auto& title = *sheet->titleLabel();
    EXPECT_EQ(title.text(), "What's New in\nVantorilex?");
    // The break comes from the newline in the text; at this width neither part wraps further,
    // which fits the limit of two lines.
    EXPECT_EQ(title.linesForWidth(375), (std::vector<std::string>{"What's New in", "Vantorilex?"}));
    EXPECT_EQ(title.numberOfLines(), 2);
    EXPECT_EQ(title.font(), ui::Font::boldSystemFont(30));
    EXPECT_EQ(title.textAlignment(), ui::TextAlignment::Center);
    const auto& version = *sheet->versionLabel();
    EXPECT_EQ(version.text(), "2.0");
    EXPECT_EQ(version.font(), ui::Font::systemFont(12));
    EXPECT_EQ(version.textColor(), ui::SystemColor::lightGrayColor());
    EXPECT_EQ(version.textAlignment(), ui::TextAlignment::Center);

    // Back to front: "Close", title, version, table, confirm button.
    const auto& subviews = sheet->view()->subviews();
    ASSERT_EQ(subviews.size(), 5u);
    EXPECT_EQ(subviews[0], closeButton(*sheet));
    EXPECT_EQ(subviews[1], sheet->titleLabel());
    EXPECT_EQ(subviews[2], sheet->versionLabel());
    EXPECT_EQ(subviews[3], sheet->tableView());
    EXPECT_EQ(subviews[4], sheet->completionButton());
    const auto& close = *closeButton(*sheet);
    EXPECT_EQ(close.frame(), (Rect{{16, 16}, {62, 32}}));
    EXPECT_EQ(close.titleForState(ui::ControlStateValue::Normal), "Close");
    EXPECT_EQ(close.titleColorForState(ui::ControlStateValue::Normal),
              graphics::Color::colorWithRed(0, 0.64, 1, 1));
    const auto& confirm = *sheet->completionButton();
    EXPECT_EQ(confirm.titleForState(ui::ControlStateValue::Normal), "Let's Go!");
    EXPECT_EQ(confirm.backgroundColor(), graphics::Color::colorWithRed(0, 0.64, 1, 1));
    EXPECT_EQ(confirm.cornerRadius(), 8);
    EXPECT_TRUE(confirm.masksToBounds());
    EXPECT_EQ(sheet->tableView()->separatorStyle(), ui::TableViewCellSeparatorStyle::None);
    EXPECT_EQ(sheet->tableView()->style(), ui::TableViewStyle::Plain);
}

TEST_F(WhatsNewSheet, TheBackgroundIsAskedForBySelectorFromIOS13AndIsWhiteBefore) {
    // A stand-in answer tells the selector's colour from white.
    const auto marker = graphics::Color::colorWithRed(0.1, 0.2, 0.3, 1);
    runtime::Class* color = ui::SystemColor::objcClass();
    // Replaces the class method with one that answers the marker, so the marker can reach the
    // background only if the sheet asks through the runtime by this selector.
    color->setClassMethod("systemBackgroundColor", runtime::Imp::of([marker](const runtime::id&) {
                              return std::optional<graphics::Color>(marker);
                          }));
    struct Case {
        int system;
        graphics::Color expected;
    };
    // A new sheet is built for each version, since the background is read from a view loaded under
    // that version.
    for (const Case& c : {Case{13, marker}, Case{14, marker}, Case{12, graphics::Color::whiteColor()}}) {
        ui::Device::current().setSystemMajorVersion(c.system);
        EXPECT_EQ(makeSheet(foundation::Value::array())->view()->backgroundColor(), c.expected) << c.system;
    }
}

TEST_F(WhatsNewSheet, EveryLayoutPassPlacesTheViewsFromTheRootViewsFrameAndCentre) {
    struct Case {
        Rect root;
        Rect title, version, table, confirm;
    };
    // The numbers follow from the root's size. Table height is the height less 224: 667 - 224 =
    // 443, 896 - 224 = 672, and 200 - 224 = -24, which is kept negative. The button's top is the
    // height less 76: 591, 820 and 124. Its width is the width less 32: 343, 382 and 268. In the
    // last case the centre is at x = 10 + 150 = 160, so a label 300 wide starts at 10, while its
    // top stays at 20 despite the root's y of 30.
    const std::vector<Case> cases = {
        {{{0, 0}, {375, 667}},
         {{0, 20}, {375, 120}},
         {{0, 120}, {375, 20}},
         {{0, 140}, {375, 443}},
         {{16, 591}, {343, 54}}},
        {{{0, 0}, {414, 896}},
         {{0, 20}, {414, 120}},
         {{0, 120}, {414, 20}},
         {{0, 140}, {414, 672}},
         {{16, 820}, {382, 54}}},
        // Off the origin, the centre moves the labels but not the table or the button.
        {{{10, 30}, {300, 200}},
         {{10, 20}, {300, 120}},
         {{10, 120}, {300, 20}},
         {{0, 140}, {300, -24}},
         {{16, 124}, {268, 54}}},
    };
    // One sheet goes through the cases, so a pass must work from the current frame alone and not
    // build on the result of the one before.
    auto sheet = makeSheet(foundation::Value::array());
    for (const Case& c : cases) {
        sheet->view()->setFrame(c.root);
        sheet->layoutView();
        EXPECT_EQ(sheet->titleLabel()->frame(), c.title);
        EXPECT_EQ(sheet->versionLabel()->frame(), c.version);
        EXPECT_EQ(sheet->tableView()->frame(), c.table);
        EXPECT_EQ(sheet->completionButton()->frame(), c.confirm);
        EXPECT_EQ(closeButton(*sheet)->frame(), (Rect{{16, 16}, {62, 32}}));
    }
}

TEST_F(WhatsNewSheet, RowsShowTheEntriesInOrderAndSizeThemselves) {
    // Comes to 5 + 40 * 10 = 405 characters, far too long for one line of a 375-point-wide table.
    std::string longDetails = "Added";
    for (int i = 0; i < 40; ++i)
        longDetails += " an option";
    auto sheet = presentSheet(foundation::Value::array(
        {entry("One", "first"), entry("Two", longDetails), entry(std::nullopt, "no title"),
         entry("Four", std::nullopt), entry(std::string(200, 't'), "long title")}));
    const auto& table = *sheet->tableView();
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 5);
    EXPECT_EQ(table.numberOfRowsInSection(3), 5); // whatever section is asked
    EXPECT_EQ(rowTexts(table), (std::vector<std::string>{"One|first", "Two|" + longDetails, "|no title",
                                                         "Four|", std::string(200, 't') + "|long title"}));
    const auto cell = table.cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->style(), ui::TableViewCellStyle::Subtitle);
    EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    EXPECT_EQ(cell->textLabel()->font(), ui::Font::boldSystemFont(16));
    EXPECT_EQ(cell->detailTextLabel()->font(), ui::Font::systemFont(12));
    // A long description wraps onto more lines; a long headline stays on one.
    const double oneLineRow = table.rectForRowAtIndexPath({0, 0})->size.height;
    EXPECT_GT(table.rectForRowAtIndexPath({0, 1})->size.height, oneLineRow);
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 4})->size.height, oneLineRow);
    // The height is asked for by selector, as a table asks its delegate. The automatic value
    // leaves measuring to the table, which is why the rows above differ in height.
    EXPECT_EQ(runtime::send<double>(sheet, "tableView:heightForRowAtIndexPath:",
                                    runtime::id(sheet->tableView()), ui::IndexPath{0, 2}),
              ui::TableViewAutomaticDimension);
}

TEST_F(WhatsNewSheet, AReusedCellGetsOnlyItsTexts) {
    auto sheet = presentSheet(foundation::Value::array({entry("One", "first"), entry("Two", "second")}));
    auto cell = sheet->tableView()->cellForRowAtIndexPath({0, 0});
    // An odd font serves as a tag: it survives only if a reused cell has its texts set again and
    // not its fonts, so fonts belong to the making of a new cell.
    cell->textLabel()->setFont(ui::Font::systemFont(40));
    sheet->tableView()->reloadData();
    sheet->tableView()->layoutIfNeeded();
    auto again = sheet->tableView()->cellForRowAtIndexPath({0, 0});
    auto other = sheet->tableView()->cellForRowAtIndexPath({0, 1});
    // Reuse may hand the cell to either row, so both are accepted. The local pointer keeps the old
    // cell alive, so an equal address cannot belong to a new object.
    EXPECT_TRUE(again == cell || other == cell);
    EXPECT_EQ(cell->textLabel()->font(), ui::Font::systemFont(40));
}

TEST_F(WhatsNewSheet, AnEmptyListShowsNoRowsAndStillMarksWhenLeft) {
    auto sheet = presentSheet(foundation::Value::array());
    EXPECT_TRUE(sheet->tableView()->visibleCells().empty());
    closeButton(*sheet)->tap();
    advance(1);
    EXPECT_TRUE(marked());
}

TEST_F(WhatsNewSheet, EachWayOfLeavingMarksItSeenOnlyOnceTheViewHasDisappearedExceptLetsGo) {
    struct Case {
        const char* way;
        std::function<void(WhatsNewViewController&, ui::ViewController& presenter)> leave;
        // The expected mark straight after leaving, before the clock moves; it is true for the
        // confirm button alone.
        bool markedAtOnce;
    };
    const std::vector<Case> cases = {
        {"Close", [](WhatsNewViewController& s, ui::ViewController&) { closeButton(s)->tap(); }, false},
        {"swipe down",
         [](WhatsNewViewController& s, ui::ViewController&) {
             // Inside a lambda a failed ASSERT_TRUE returns from the lambda alone, so the loop
             // would go on to the checks below.
             ASSERT_TRUE(ui::SwipeGestureRecognizer::deliverSwipe(s.tableView(), ui::SwipeDirection::Down));
         },
         false},
        {"system swipe", [](WhatsNewViewController& s, ui::ViewController&) { s.dismissInteractively(); },
         false},
        {"Let's Go!", [](WhatsNewViewController& s, ui::ViewController&) { s.completionButton()->tap(); },
         true},
        {"dismissed by its presenter",
         [](WhatsNewViewController&, ui::ViewController& presenter) {
             presenter.dismissViewControllerAnimated(true, {});
         },
         false},
    };
    for (const Case& c : cases) {
        // The rounds share one set of defaults; without this, the mark of the previous round would
        // make the later checks meaningless.
        foundation::UserDefaults::standard().removeObjectForKey("Vantorilex-2.0");
        auto sheet = presentSheet(foundation::Value::array({entry("One", "first")}));
        c.leave(*sheet, *root);
        EXPECT_EQ(root->presentedViewController(), sheet) << c.way; // the dismissal is still running
        EXPECT_EQ(marked(), c.markedAtOnce) << c.way;
        // Moves exactly to the end of the dismissal. By then the presenter must be free for the
        // next round and the mark set, whichever way was taken.
        advance(ui::ViewController::transitionDuration);
        EXPECT_EQ(root->presentedViewController(), nullptr) << c.way;
        EXPECT_TRUE(marked()) << c.way;
    }
}

TEST_F(WhatsNewSheet, TheConfirmButtonDimsOnTouchAndComesBackOnlyWhenReleasedOutside) {
    auto sheet = presentSheet(foundation::Value::array({entry("One", "first")}));
    auto& confirm = *sheet->completionButton();
    // A swipe the wrong way does nothing.
    EXPECT_FALSE(ui::SwipeGestureRecognizer::deliverSwipe(sheet->view(), ui::SwipeDirection::Up));
    confirm.touchDown();
    EXPECT_EQ(confirm.alpha(), 0.5);
    confirm.touchUp(false);
    EXPECT_EQ(confirm.alpha(), 1.0);
    // Gives a dismissal time to finish if one had been started by mistake; the sheet must still be
    // up and unmarked.
    advance(1);
    EXPECT_EQ(root->presentedViewController(), sheet);
    EXPECT_FALSE(marked());

    confirm.touchDown();
    confirm.touchUp(true);
    // Released inside, the button stays dimmed and the mark is already there, though the dismissal
    // has yet to run.
    EXPECT_EQ(confirm.alpha(), 0.5);
    EXPECT_TRUE(marked());
    advance(1);
    EXPECT_EQ(confirm.alpha(), 0.5);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

} // namespace
