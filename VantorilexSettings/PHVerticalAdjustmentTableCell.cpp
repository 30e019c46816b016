/*
 * Shows a count setting as one line of text beside a stepper. The base cell obtains the stepper
 * from newControl, and initWithStyle places it as the accessory view. Refreshing from a specifier
 * takes the title, a user's change passes through controlChanged, and both end in _updateLabel,
 * which rebuilds the text from the stepper's current value.
 */
#include "VantorilexSettings/PHVerticalAdjustmentTableCell.h"

#include "platform/foundation/Format.h"
#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Stepper.h"

#include <cmath>
#include <cstdint>
#include <limits>

runtime::Class* PHVerticalAdjustmentTableCell::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("PHVerticalAdjustmentTableCell",
                                                   preferences::ControlTableCell::objcClass());
        c->setAllocator([] { return std::make_shared<PHVerticalAdjustmentTableCell>(); });
        // Connects the runtime's initialiser to the C++ one. The cast of self relies on the
        // allocator above, while the specifier is checked and becomes null if it is some other
        // type.
        c->replaceMethod(
            "initWithStyle:reuseIdentifier:specifier:",
            runtime::Imp::of([](const runtime::id& self, int style,
                                std::optional<std::string> reuseIdentifier,
                                const runtime::id& specifier) -> runtime::id {
                return std::static_pointer_cast<PHVerticalAdjustmentTableCell>(self)->initWithStyle(
                    static_cast<ui::TableViewCellStyle>(style), reuseIdentifier,
                    std::dynamic_pointer_cast<preferences::Specifier>(specifier));
            }));
        return c;
    }();
    return cls;
}

PHVerticalAdjustmentTableCell::PHVerticalAdjustmentTableCell(runtime::Class* cls)
    : ControlTableCell(ui::TableViewCellStyle::Value1, std::nullopt, cls) {}

std::shared_ptr<PHVerticalAdjustmentTableCell>
PHVerticalAdjustmentTableCell::initWithStyle(ui::TableViewCellStyle style,
                                             const std::optional<std::string>& reuseIdentifier,
                                             const std::shared_ptr<preferences::Specifier>& specifier) {
    // A failed base initialiser is passed on as null before any view is touched.
    if (!ControlTableCell::initWithStyle(style, reuseIdentifier, specifier))
        return nullptr;
    // The qualified call returns the control in its general type; this class's own control() hides
    // it and narrows it to a Stepper.
    setAccessoryView(ControlTableCell::control());
    if (const auto& detail = detailTextLabel())
        detail->setHidden(true);
    return std::static_pointer_cast<PHVerticalAdjustmentTableCell>(self());
}

void PHVerticalAdjustmentTableCell::refreshCellContentsWithSpecifier(
    const std::shared_ptr<preferences::Specifier>& specifier) {
    ControlTableCell::refreshCellContentsWithSpecifier(specifier);
    // Without a specifier the title is cleared, so a reused cell does not keep the title of its
    // previous row.
    m_title = specifier ? specifier->propertyForKey("label").optionalString() : std::nullopt;
    _updateLabel();
}

std::shared_ptr<ui::Control> PHVerticalAdjustmentTableCell::newControl() {
    auto stepper = std::make_shared<ui::Stepper>();
    stepper->initWithFrame(graphics::Rect{});
    // With continuous off, holding a button down reports one change when it is released instead of
    // one for each step, so the setting is not stored over and over.
    stepper->setContinuous(false);
    stepper->setValue(0.0);
    stepper->setMinimumValue(0.0);
    stepper->setMaximumValue(10000.0);
    return stepper;
}

// Gives null when the base holds no control or one that is not a stepper; the callers in this
// class test for that.
std::shared_ptr<ui::Stepper> PHVerticalAdjustmentTableCell::control() const {
    return std::dynamic_pointer_cast<ui::Stepper>(ControlTableCell::control());
}

foundation::Value PHVerticalAdjustmentTableCell::controlValue() {
    auto stepper = control();
    return foundation::Value(stepper ? stepper->value() : 0.0);
}

// Moves the stepper but does not rebuild the text; that happens in
// refreshCellContentsWithSpecifier and controlChanged.
void PHVerticalAdjustmentTableCell::setValue(const foundation::Value& value) {
    ControlTableCell::setValue(value);
    if (auto stepper = control())
        stepper->setValue(value.doubleValue());
}

// The base handles the change first, then the text is brought into line with the stepper.
void PHVerticalAdjustmentTableCell::controlChanged(const runtime::id& sender) {
    ControlTableCell::controlChanged(sender);
    _updateLabel();
}

void PHVerticalAdjustmentTableCell::_updateLabel() {
    auto stepper = control();
    if (!stepper)
        return;
    // The stepper holds its value to 0...10000, so the cut towards zero always fits.
    double value = stepper->value();
    // Converting a NaN or an infinity to an integer is undefined, so those become 0. A value of
    // 2.7 is cut to 2 and reads "2 times", 1 reads "1 time", and 0 reads "∞ times".
    std::int32_t n = std::isfinite(value) ? static_cast<std::int32_t>(std::trunc(value)) : 0;
    std::string unit = n == 1 ? "time" : "times";
    std::string count = n == 0 ? "\u221E" : std::to_string(n);
    textLabel()->setText(foundation::format("%@ %@ %@", m_title, count, unit));
    // The new text can differ in width from the old one, so the cell is laid out again.
    setNeedsLayout();
}
