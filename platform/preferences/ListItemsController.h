#pragma once

#include "platform/preferences/ListController.h"

#include <optional>

namespace preferences {

// The page a list row opens (PSListItemsController): one row for each title of that row's
// specifier, a check mark on the row whose value is stored. Choosing a row marks it and stores its
// value under the specifier's key through the specifier's setter.
class ListItemsController : public ListController {
  public:
    static runtime::Class* objcClass();

    explicit ListItemsController(runtime::Class* cls = objcClass());

    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<Specifier>& specifier() const { return m_specifier; }
    void setSpecifier(std::shared_ptr<Specifier> specifier) { m_specifier = std::move(specifier); }

    std::size_t numberOfGroups() override { return 1; }
    std::size_t numberOfRowsInGroup(std::size_t group) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                          const ui::IndexPath& indexPath) override;

    // The row with the check mark: the one chosen last, or at first the one whose value the
    // getter answers; nothing when none matches.
    std::optional<std::size_t> checkedRow();

  private:
    std::shared_ptr<Specifier> m_specifier;
    std::optional<std::size_t> m_chosenRow;
};

} // namespace preferences
