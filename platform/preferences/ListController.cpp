/*
 * Shows a list of specifiers as a grouped settings table and acts on taps. The controller is its
 * table's data source and delegate, reached through the selectors registered on its class. Rows
 * are not cached: each question from the table regroups the current specifiers, so the answers
 * follow whatever specifiers() returns at that moment. Values are read and written by sending the
 * specifier's getter and setter to its target, and a tap sends a button's action or opens a page
 * of values.
 */
#include "platform/preferences/ListController.h"

#include "platform/foundation/PropertyList.h"
#include "platform/preferences/ControlTableCell.h"
#include "platform/preferences/ListItemsController.h"
#include "platform/preferences/Specifier.h"
#include "platform/preferences/SwitchTableCell.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace preferences {

runtime::Class* ListController::objcClass() {
    static runtime::Class* const cls = [] {
        using runtime::id;
        runtime::Class* c = runtime::registerClass("PSListController", ui::ViewController::objcClass());
        c->setAllocator([] { return std::make_shared<ListController>(); });
        // The table view asks its data source and delegate by these selectors.
        auto list = [](const id& self) { return std::static_pointer_cast<ListController>(self); };
        c->replaceMethod("numberOfSectionsInTableView:", runtime::Imp::of([list](const id& self, const id&) {
                             return static_cast<long>(list(self)->numberOfGroups());
                         }));
        c->replaceMethod("tableView:numberOfRowsInSection:",
                         runtime::Imp::of([list](const id& self, const id&, long section) {
                             return section < 0 ? 0L
                                                : static_cast<long>(list(self)->numberOfRowsInGroup(
                                                      static_cast<std::size_t>(section)));
                         }));
        c->replaceMethod("tableView:cellForRowAtIndexPath:",
                         runtime::Imp::of([list](const id& self, const id&, ui::IndexPath indexPath) -> id {
                             return list(self)->cellForRowAtIndexPath(indexPath);
                         }));
        c->replaceMethod("tableView:didSelectRowAtIndexPath:",
                         runtime::Imp::of([list](const id& self, const id& table, ui::IndexPath indexPath) {
                             list(self)->tableViewDidSelectRowAtIndexPath(
                                 std::dynamic_pointer_cast<ui::TableView>(table), indexPath);
                         }));
        return c;
    }();
    return cls;
}

ListController::ListController(runtime::Class* cls) : ViewController(cls) {}

std::shared_ptr<ListController> ListController::init() {
    return std::static_pointer_cast<ListController>(self());
}

void ListController::loadView() {
    m_table = std::make_shared<ui::TableView>(ui::Screen::main().bounds(), ui::TableViewStyle::Grouped);
    // The table gets its data source and delegate before it becomes the view, so both are in place
    // when viewDidLoad asks it to reload.
    m_table->setDataSource(self());
    m_table->setDelegate(self());
    setView(m_table);
}

void ListController::viewDidLoad() {
    ViewController::viewDidLoad();
    table()->reloadData();
}

std::shared_ptr<ui::TableView> ListController::table() {
    // The result is dropped on purpose: asking for the view gets loadView run, and loadView is
    // what sets m_table.
    view();
    return m_table;
}

const std::vector<std::shared_ptr<Specifier>>& ListController::specifiers() {
    // Static, so that the returned reference outlives the call when no list has been set.
    static const std::vector<std::shared_ptr<Specifier>> none;
    return _specifiers ? *_specifiers : none;
}

std::vector<std::shared_ptr<Specifier>>
ListController::loadSpecifiersFromPlistName(const std::string& name, const runtime::id& target) {
    std::vector<std::shared_ptr<Specifier>> loaded;
    // A name with a "/" would leave the bundle.
    if (name.empty() || name.find('/') != std::string::npos)
        return loaded;
    // The bundle path must be set before this call. With a bundle path of "/B", the name "Root"
    // reads "/B/Root.plist".
    foundation::Value list = foundation::PropertyList::readDictionary(m_bundlePath + "/" + name + ".plist");
    for (const foundation::Value& entry : list["items"].arrayValue()) {
        // An entry that yields no specifier is skipped, and the rest keep their order.
        if (auto specifier = Specifier::fromEntry(entry, target)) {
            // Link lists need their values and titles now, because their row looks up the title of
            // the current value before the page is ever opened.
            if (specifier->cellType() == CellType::LinkList)
                loadValuesAndTitles(specifier);
            loaded.push_back(std::move(specifier));
        }
    }
    return loaded;
}

foundation::Value ListController::readPreferenceValue(const std::shared_ptr<Specifier>& specifier) {
    if (!specifier)
        return {};
    std::optional<std::string> getter = specifier->selectorForKey("get");
    // A specifier without a getter reads as an empty value, the same answer as for a null
    // specifier.
    if (!getter)
        return {};
    // The getter is given the specifier, so one getter on the target can answer for several rows.
    return runtime::send<foundation::Value>(specifier->target(), *getter, runtime::id(specifier));
}

void ListController::setPreferenceValue(const foundation::Value& value,
                                        const std::shared_ptr<Specifier>& specifier) {
    if (!specifier)
        return;
    // Without a "set" selector the value is dropped silently.
    if (std::optional<std::string> setter = specifier->selectorForKey("set"))
        runtime::send(specifier->target(), *setter, value, runtime::id(specifier));
}

void ListController::loadValuesAndTitles(const std::shared_ptr<Specifier>& specifier) {
    if (!specifier)
        return;
    foundation::Value values = specifier->propertyForKey("validValues");
    foundation::Value titles = specifier->propertyForKey("validTitles");
    // A data source takes the place of the fixed property. Values and titles are decided
    // separately, so fixed values can go with computed titles. Unlike getters, these selectors are
    // sent without the specifier.
    if (std::optional<std::string> source = specifier->selectorForKey("valuesDataSource"))
        values = runtime::send<foundation::Value>(specifier->target(), *source);
    if (std::optional<std::string> source = specifier->selectorForKey("titlesDataSource"))
        titles = runtime::send<foundation::Value>(specifier->target(), *source);
    // Set as a pair, because a title belongs to the value at the same index.
    specifier->setValues(std::move(values), std::move(titles));
}

std::vector<std::vector<std::shared_ptr<Specifier>>> ListController::groups() {
    std::vector<std::vector<std::shared_ptr<Specifier>>> groups;
    for (const auto& specifier : specifiers()) {
        // A group specifier opens a section and is not a row itself. The sequence A, Group, B, C,
        // Group gives three sections: A alone, then B and C, then an empty one.
        if (specifier->cellType() == CellType::Group) {
            groups.emplace_back();
            continue;
        }
        // Rows that come before the first group specifier still need a section to lie in.
        if (groups.empty())
            groups.emplace_back();
        groups.back().push_back(specifier);
    }
    return groups;
}

std::size_t ListController::numberOfGroups() {
    return groups().size();
}

std::size_t ListController::numberOfRowsInGroup(std::size_t group) {
    // Works on a fresh copy of the grouping; a group past the end has 0 rows.
    auto all = groups();
    return group < all.size() ? all[group].size() : 0;
}

std::shared_ptr<Specifier> ListController::specifierAtIndexPath(const ui::IndexPath& indexPath) {
    auto all = groups();
    // A path outside the list gives null, which the callers take to mean that there is no such
    // row. The signs are tested before the casts, since a negative number would turn into a huge
    // unsigned one.
    if (indexPath.section < 0 || indexPath.row < 0 ||
        static_cast<std::size_t>(indexPath.section) >= all.size())
        return nullptr;
    const auto& rows = all[static_cast<std::size_t>(indexPath.section)];
    if (static_cast<std::size_t>(indexPath.row) >= rows.size())
        return nullptr;
    return rows[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<ui::TableViewCell> ListController::cellForRowAtIndexPath(const ui::IndexPath& indexPath) {
    auto specifier = specifierAtIndexPath(indexPath);
    if (!specifier)
        return nullptr;

    std::shared_ptr<ControlTableCell> controlCell;
    // A named class takes precedence over the cell type. If the class is unknown or does not fit,
    // the row falls through to a stock text row, even for a switch.
    if (std::optional<std::string> className = specifier->selectorForKey("cellClass")) {
        runtime::Class* cls = runtime::getClass(*className);
        // Checked before anything is allocated, because the initialiser selector and the cast
        // below both rely on a ControlTableCell.
        if (cls && cls->isSubclassOf(ControlTableCell::objcClass()))
            controlCell = std::dynamic_pointer_cast<ControlTableCell>(runtime::send<runtime::id>(
                runtime::allocate(cls),
                "initWithStyle:reuseIdentifier:specifier:", static_cast<int>(ui::TableViewCellStyle::Value1),
                std::optional<std::string>(*className), runtime::id(specifier)));
    } else if (specifier->cellType() == CellType::Switch) {
        // The pointer made here is a temporary; the one returned by initWithStyle is what keeps
        // the cell alive.
        controlCell = std::make_shared<SwitchTableCell>()->initWithStyle(ui::TableViewCellStyle::Value1,
                                                                         std::nullopt, specifier);
    }
    if (controlCell) {
        // The value goes in before the refresh, so an override of refreshCellContentsWithSpecifier
        // can already use it.
        controlCell->setValue(readPreferenceValue(specifier));
        controlCell->refreshCellContentsWithSpecifier(specifier);
        return controlCell;
    }

    // Stock text rows: a list row shows the title of its chosen value, a text row its value.
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, std::nullopt);
    cell->textLabel()->setText(specifier->name());
    // Other kinds of row, such as buttons, show their name alone and their getter is not called.
    if (specifier->cellType() == CellType::LinkList || specifier->cellType() == CellType::Static) {
        foundation::Value value = readPreferenceValue(specifier);
        // The value's own description is the fallback for when no listed value matches; an empty
        // value shows no detail.
        std::optional<std::string> detail = value.isNil() ? std::nullopt : std::optional(value.description());
        const auto& values = specifier->values().arrayValue();
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Values are compared by their descriptions, not by type. With values "a", "b" and
            // titles "Off", "On", a stored "b" shows "On". The loop does not stop at a match, so
            // the last of several equal values decides the title.
            if (values[i].description() == value.description() && !value.isNil())
                detail = specifier->titles().objectAtIndex(i).optionalString();
        }
        cell->detailTextLabel()->setText(detail);
    }
    return cell;
}

void ListController::tableViewDidSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                      const ui::IndexPath& indexPath) {
    auto specifier = specifierAtIndexPath(indexPath);
    if (!specifier)
        return;
    if (specifier->cellType() == CellType::Button) {
        if (std::optional<std::string> action = specifier->selectorForKey("action"))
            runtime::send(specifier->target(), *action, runtime::id(specifier));
        // A button ends here with or without an action, so it never opens a page.
        return;
    }
    if (specifier->cellType() != CellType::LinkList)
        return;
    // Asked again at each tap, so the page offers what the data sources answer now and not what
    // they answered at load time.
    loadValuesAndTitles(specifier);
    // Without a "detail" selector the stock page is used. A name that is unknown, or whose class
    // does not descend from ListItemsController's, makes the tap do nothing.
    runtime::Class* cls =
        runtime::getClass(specifier->selectorForKey("detail").value_or("PSListItemsController"));
    if (!cls || !cls->isSubclassOf(ListItemsController::objcClass()))
        return;
    auto detail = std::dynamic_pointer_cast<ListItemsController>(runtime::allocate(cls));
    if (!detail)
        return;
    // The page gets its specifier and bundle path before it is shown, so both are there by the
    // time it has to display anything.
    detail->setSpecifier(specifier);
    detail->setBundlePath(m_bundlePath);
    showController(detail);
}

void ListController::showController(const std::shared_ptr<ui::ViewController>& controller) {
    // As a navigation stack would: the page lies in the same container as this one.
    controller->setParentViewController(parentViewController());
    // Showing another page replaces this one. The controller must not be null, as its parent has
    // already been set above.
    m_shownController = controller;
}

} // namespace preferences
