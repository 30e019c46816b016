/*
 * Exercises the table cell that pairs a stepper with a sentence such as "Play 2 times" for the
 * number of loops. The list controller builds the cell and fills it from the settings file; a
 * press goes the other way, from the stepper through the specifier's setter into the file, and
 * then into the text. Zero is shown as infinity. The cell does not follow the file by itself, so a
 * test that writes settings directly asks for the cell again afterwards.
 */
#include "PaneFixture.h"
#include "VantorilexSettings/PHVerticalAdjustmentTableCell.h"
#include "platform/preferences/Specifier.h"
#include "platform/ui/Label.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/TableView.h"

using foundation::Value;
using ui::Stepper;

namespace {

class StepperCell : public PaneFixture {
  protected:
    // The loops row, made by the list as the Settings app shows it.
    std::shared_ptr<PHVerticalAdjustmentTableCell> loopsCell() {
        for (std::size_t group = 0; group < m_controller->numberOfGroups(); ++group) {
            for (std::size_t row = 0; row < m_controller->numberOfRowsInGroup(group); ++row) {
                ui::IndexPath path{static_cast<std::int64_t>(group), static_cast<std::int64_t>(row)};
                // The specifier is matched by identity, not by key, so this relies on the list and
                // the fixture handing out the same shared object. If the cell has another class
                // the cast gives null, which the tests assert against.
                if (m_controller->specifierAtIndexPath(path) == specifierForKey("loops"))
                    return std::dynamic_pointer_cast<PHVerticalAdjustmentTableCell>(
                        m_controller->cellForRowAtIndexPath(path));
            }
        }
        return nullptr;
    }
    static std::optional<std::string> text(const std::shared_ptr<PHVerticalAdjustmentTableCell>& cell) {
        return cell->textLabel()->text();
    }
};

TEST_F(StepperCell, AnAbsentKeyStartsAtInfinity) {
    auto cell = loopsCell();
    ASSERT_TRUE(cell);
    auto stepper = cell->control();
    ASSERT_TRUE(stepper);
    EXPECT_EQ(cell->accessoryView(), stepper);
    EXPECT_TRUE(cell->detailTextLabel()->isHidden());
    // A stepper that is not continuous reports only when the button is let go, which is why a held
    // press is stored once.
    EXPECT_FALSE(stepper->isContinuous());
    EXPECT_EQ(stepper->minimumValue(), 0.0);
    EXPECT_EQ(stepper->maximumValue(), 10000.0);
    EXPECT_EQ(stepper->stepValue(), 1.0);
    EXPECT_EQ(stepper->value(), 0.0);
    EXPECT_EQ(text(cell), "Play \u221E times");
}

TEST_F(StepperCell, CountAndUnitFollowTheStoredValue) {
    // The count is cut off, not rounded, and the unit follows the cut count: 1.9 reads "1 time"
    // and 2.5 reads "2 times". The stepper itself keeps the fraction.
    const std::pair<double, const char*> cases[] = {{0, "Play \u221E times"},    {1, "Play 1 time"},
                                                    {2, "Play 2 times"},         {2.5, "Play 2 times"},
                                                    {10000, "Play 10000 times"}, {1.9, "Play 1 time"}};
    for (const auto& [value, expected] : cases) {
        writeSettings(Value::dictionary({{"loops", value}}));
        auto cell = loopsCell();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->control()->value(), value);
        EXPECT_EQ(text(cell), expected) << value;
    }
    // Text that does not begin with a number reads as 0.
    writeSettings(Value::dictionary({{"loops", "many"}}));
    EXPECT_EQ(text(loopsCell()), "Play \u221E times");
}

TEST_F(StepperCell, EachPressIsStoredThenShown) {
    auto cell = loopsCell();
    ASSERT_TRUE(cell);
    // Drops what was logged while the cell was built, so the counts below cover the presses alone.
    takeLog();
    cell->control()->press(Stepper::Button::Increment);
    EXPECT_EQ(readSettings()["loops"], Value(1.0));
    // The count is stored as a real, not as an integer, even when it is whole.
    EXPECT_TRUE(readSettings()["loops"].isReal());
    EXPECT_EQ(text(cell), "Play 1 time");
    cell->control()->press(Stepper::Button::Increment);
    EXPECT_EQ(readSettings()["loops"], Value(2.0));
    EXPECT_EQ(text(cell), "Play 2 times");
    // Two presses give two lines each: one when the setter begins and one for the save.
    EXPECT_EQ(takeLog().size(), 4u);

    // Held down, it steps on but stores and shows once, when let go.
    cell->control()->press(Stepper::Button::Increment, 5);
    std::vector<std::string> log = takeLog();
    // Five steps take the value from 2 to 7, yet the two lines of a single store are all that is
    // logged.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "[Tovik] Setting value for loops");
    EXPECT_EQ(readSettings()["loops"], Value(7.0));
    EXPECT_EQ(text(cell), "Play 7 times");
}

TEST_F(StepperCell, TheEndsOfTheRangeChangeNothing) {
    auto cell = loopsCell();
    ASSERT_TRUE(cell);
    takeLog();
    cell->control()->press(Stepper::Button::Decrement);
    // At 0 a decrement changes no value, so the setter is not called and the settings file is not
    // even created.
    EXPECT_TRUE(takeLog().empty());
    EXPECT_TRUE(readSettings().isNil());

    writeSettings(Value::dictionary({{"loops", 10000.0}}));
    cell = loopsCell();
    takeLog();
    cell->control()->press(Stepper::Button::Increment);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(cell->control()->value(), 10000.0);
}

TEST_F(StepperCell, SetValueLeavesTheTextUntilTheNextRefresh) {
    auto cell = loopsCell();
    ASSERT_TRUE(cell);
    // Text that holds a number is accepted and moves the stepper, but the label still shows what
    // the last refresh gave it.
    cell->setValue(Value("3"));
    EXPECT_EQ(cell->control()->value(), 3.0);
    EXPECT_EQ(text(cell), "Play \u221E times");
    cell->setValue(Value());
    EXPECT_EQ(cell->control()->value(), 0.0);
    cell->setValue(Value(2.0));
    // Nothing is stored in this test, so the 2 in the text can only come from the stepper's
    // present value.
    cell->refreshCellContentsWithSpecifier(specifierForKey("loops"));
    EXPECT_EQ(text(cell), "Play 2 times");
}

TEST_F(StepperCell, WithoutALabelTheTitleIsNull) {
    // This specifier is made by hand with a key and a defaults name only, so it has no label,
    // getter or setter. The missing label shows as "(null)" and the rest of the sentence is built
    // as usual.
    auto specifier = std::make_shared<preferences::Specifier>(
        Value::dictionary({{"key", "loops"}, {"defaults", "com.qelvo.VantorilexSettings"}}));
    auto cell = std::make_shared<PHVerticalAdjustmentTableCell>()->initWithStyle(
        ui::TableViewCellStyle::Value1, std::nullopt, specifier);
    ASSERT_TRUE(cell);
    cell->refreshCellContentsWithSpecifier(specifier);
    EXPECT_EQ(text(cell), "(null) \u221E times");
    // No setter on the specifier: a press changes the stepper and stores nothing.
    cell->control()->press(Stepper::Button::Increment);
    EXPECT_EQ(text(cell), "(null) 1 time");
    EXPECT_TRUE(readSettings().isNil());
}

} // namespace
