#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class TableView;
class TableViewCell;
} // namespace ui

namespace preferences {

class Specifier;

// A page of settings (PSListController): its specifiers, loaded from a property-list file of its
// bundle, become the rows of a table view, in groups that begin at each group specifier. Values
// pass through the selectors the specifiers name, sent to their target through the runtime:
// the getter takes the specifier and answers a value, the setter takes the value and the
// specifier, an action takes the specifier, a data source takes nothing and answers an array.
//
// A list file is a dictionary whose "items" array holds one dictionary per cell.
class ListController : public ui::ViewController {
  public:
    static runtime::Class* objcClass();

    explicit ListController(runtime::Class* cls = objcClass());

    std::shared_ptr<ListController> init();
    void loadView() override;
    void viewDidLoad() override;

    // The page's cells; the base answers what `_specifiers` holds (none when it is nil).
    virtual const std::vector<std::shared_ptr<Specifier>>& specifiers();
    // The specifiers of "<bundle>/<name>.plist", bound to the target; none for a missing or
    // unreadable file. A list row's titles and values come from its data sources now.
    std::vector<std::shared_ptr<Specifier>> loadSpecifiersFromPlistName(const std::string& name,
                                                                        const runtime::id& target);
    std::shared_ptr<ui::TableView> table();

    // The bundle folder (a phone path) the lists and resources are read from.
    const std::string& bundlePath() const { return m_bundlePath; }
    void setBundlePath(std::string path) { m_bundlePath = std::move(path); }

    // Through the specifier's getter and setter on its target; nil, or nothing, without them.
    static foundation::Value readPreferenceValue(const std::shared_ptr<Specifier>& specifier);
    static void setPreferenceValue(const foundation::Value& value,
                                   const std::shared_ptr<Specifier>& specifier);
    // A list row's titles and values, asked afresh from its data sources.
    static void loadValuesAndTitles(const std::shared_ptr<Specifier>& specifier);

    // The rows, as the table view asks for them.
    virtual std::size_t numberOfGroups();
    virtual std::size_t numberOfRowsInGroup(std::size_t group);
    std::shared_ptr<Specifier> specifierAtIndexPath(const ui::IndexPath& indexPath);
    virtual std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const ui::IndexPath& indexPath);
    // A button row sends its action; a list row opens its detail page.
    virtual void tableViewDidSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                  const ui::IndexPath& indexPath);
    // The page a list row opened last (this stand-in has no navigation stack to push it onto).
    const std::shared_ptr<ui::ViewController>& shownController() const { return m_shownController; }

  protected:
    // The cell list, nil until loaded.
    std::optional<std::vector<std::shared_ptr<Specifier>>> _specifiers;

  private:
    // The rows of each group, the group specifiers themselves left out.
    std::vector<std::vector<std::shared_ptr<Specifier>>> groups();
    void showController(const std::shared_ptr<ui::ViewController>& controller);

    std::string m_bundlePath;
    std::shared_ptr<ui::TableView> m_table;
    std::shared_ptr<ui::ViewController> m_shownController;
};

} // namespace preferences
