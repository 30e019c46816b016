/*
 * Ties one control to one specifier. Initialising the cell makes the control and registers the
 * cell as its target; a value change then sends the specifier's setter to the specifier's target.
 * Both entry points are also registered as selectors, so they can be reached by name. The
 * specifier is held weakly, so its owner must keep it alive, and changes that arrive after it is
 * gone are ignored.
 */
#include "platform/preferences/ControlTableCell.h"

#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

namespace preferences {

runtime::Class* ControlTableCell::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("PSControlTableCell", ui::TableViewCell::objcClass());
        c->replaceMethod("controlChanged:",
                         runtime::Imp::of([](const runtime::id& self, const runtime::id& sender) {
                             std::static_pointer_cast<ControlTableCell>(self)->controlChanged(sender);
                         }));
        // The list makes cells by class name: a subclass that names itself answers this too.
        c->replaceMethod("initWithStyle:reuseIdentifier:specifier:",
                         runtime::Imp::of([](const runtime::id& self, int style,
                                             std::optional<std::string> reuseIdentifier,
                                             const runtime::id& specifier) -> runtime::id {
                             // The specifier is cast dynamically: an object of another class
                             // arrives as null, and the cell is then made without one.
                             return std::static_pointer_cast<ControlTableCell>(self)->initWithStyle(
                                 static_cast<ui::TableViewCellStyle>(style), reuseIdentifier,
                                 std::dynamic_pointer_cast<Specifier>(specifier));
                         }));
        c->setAllocator([] { return std::make_shared<ControlTableCell>(); });
        return c;
    }();
    return cls;
}

ControlTableCell::ControlTableCell(ui::TableViewCellStyle style, std::optional<std::string> reuseIdentifier,
                                   runtime::Class* cls)
    : TableViewCell(style, std::move(reuseIdentifier), cls) {}

std::shared_ptr<ControlTableCell>
ControlTableCell::initWithStyle(ui::TableViewCellStyle, const std::optional<std::string>&,
                                const std::shared_ptr<Specifier>& specifier) {
    // Stored before newControl() runs, so an override can already read specifier().
    m_specifier = specifier;
    // Called here and not in the constructor, where a virtual call would not reach a subclass. The
    // base version returns null, which leaves the cell without a control and registers no target.
    m_control = newControl();
    if (m_control)
        m_control->addTarget(self(), "controlChanged:", ui::ControlEvent::ValueChanged);
    return std::static_pointer_cast<ControlTableCell>(self());
}

void ControlTableCell::refreshCellContentsWithSpecifier(const std::shared_ptr<Specifier>& specifier) {
    m_specifier = specifier;
    // A null specifier replaces the held one but leaves the old label text standing.
    if (specifier)
        textLabel()->setText(specifier->name());
}

void ControlTableCell::controlChanged(const runtime::id&) {
    // The locked pointer keeps the specifier alive until the setter has returned, even if the
    // setter makes its owner let go of it.
    auto specifier = m_specifier.lock();
    if (!specifier)
        return;
    // Without a "set" selector the change is dropped. The setter receives the value first and then
    // the specifier, so one setter can serve several rows.
    if (std::optional<std::string> setter = specifier->selectorForKey("set"))
        runtime::send(specifier->target(), *setter, controlValue(), runtime::id(specifier));
}

} // namespace preferences
