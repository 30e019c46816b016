/*
 * Shows one row per title of a single specifier and writes the value at the chosen row's index
 * back through that specifier. The specifier has to be set first; without one there are no rows,
 * no cells and nothing to select. The check mark follows the row chosen on this page, and until
 * there is one it is worked out from the stored value each time a cell is built.
 */
#include "platform/preferences/ListItemsController.h"

#include "platform/preferences/Specifier.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace preferences {

runtime::Class* ListItemsController::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("PSListItemsController", ListController::objcClass());
        c->setAllocator([] { return std::make_shared<ListItemsController>(); });
        return c;
    }();
    return cls;
}

ListItemsController::ListItemsController(runtime::Class* cls) : ListController(cls) {}

void ListItemsController::viewWillDisappear(bool animated) {
    ListController::viewWillDisappear(animated);
}

std::size_t ListItemsController::numberOfRowsInGroup(std::size_t group) {
    return group == 0 && m_specifier ? m_specifier->titles().count() : 0;
}

// Values match by their description text, and the first match wins: with values 10, 20, 20 and 20
// stored, the answer is row 1. Once a row is chosen, the getter is no longer asked.
std::optional<std::size_t> ListItemsController::checkedRow() {
    if (m_chosenRow || !m_specifier)
        return m_chosenRow;
    foundation::Value stored = readPreferenceValue(m_specifier);
    if (stored.isNil())
        return std::nullopt;
    const auto& values = m_specifier->values().arrayValue();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].description() == stored.description())
            return i;
    }
    return std::nullopt;
}

std::shared_ptr<ui::TableViewCell>
ListItemsController::cellForRowAtIndexPath(const ui::IndexPath& indexPath) {
    // The sign is tested before the cast, since a negative row would turn into a huge unsigned
    // index.
    if (!m_specifier || indexPath.section != 0 || indexPath.row < 0 ||
        static_cast<std::size_t>(indexPath.row) >= m_specifier->titles().count())
        return nullptr;
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, std::nullopt);
    if (checkedRow() == static_cast<std::size_t>(indexPath.row))
        cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
    cell->textLabel()->setText(
        m_specifier->titles().objectAtIndex(static_cast<std::size_t>(indexPath.row)).optionalString());
    return cell;
}

void ListItemsController::tableViewDidSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                           const ui::IndexPath& indexPath) {
    if (!m_specifier || indexPath.section != 0 || indexPath.row < 0)
        return;
    auto row = static_cast<std::size_t>(indexPath.row);
    // The bound here is the values, not the titles, so a row that has a title but no value is
    // ignored.
    if (row >= m_specifier->values().count())
        return;
    // Marked before the setter runs, so a cell built during that call already shows the new
    // choice.
    m_chosenRow = row;
    setPreferenceValue(m_specifier->values().objectAtIndex(row), m_specifier);
}

} // namespace preferences
