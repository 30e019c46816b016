#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
class TableView;
class TableViewCell;
} // namespace ui

// The modal change-list sheet: a "Close" button, a two-line title naming the product, the version,
// a table of change entries (dictionaries with "title" and "details"), and a "Let's Go!" button.
// However it is left, it marks "<name>-<version>" as seen in the standard user defaults.
// It answers its table as data source and delegate, and its buttons' and swipe's actions, through
// the runtime. Main thread only.
class WhatsNewViewController : public ui::ViewController {
  public:
    static runtime::Class* objcClass();

    explicit WhatsNewViewController(runtime::Class* cls = objcClass());

    // initWithArray:version:name: for a sheet just made with std::make_shared; answers the sheet.
    // It keeps the three values and creates no views.
    std::shared_ptr<WhatsNewViewController> initWithArray(foundation::Value changes, std::string version,
                                                          std::string name);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    long numberOfSectionsInTableView(const std::shared_ptr<ui::TableView>& tableView);
    long tableView(const std::shared_ptr<ui::TableView>& tableView, long section);
    double heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView, ui::IndexPath indexPath);
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                             ui::IndexPath indexPath);
    void viewDidDisappear(bool animated) override;
    void pressed(const runtime::id& sender);
    void up(const runtime::id& sender);
    void down(const runtime::id& sender);
    void close(const runtime::id& sender);

    // The seen-marker's key: "%@-%@" of name and version.
    static std::string whatsNewSeenKey(const std::string& name, const std::string& version);

    const foundation::Value& changes() const { return m_changes; }
    const std::string& version() const { return m_version; }
    const std::string& name() const { return m_name; }
    const std::shared_ptr<ui::TableView>& tableView() const { return m_tableView; }
    void setTableView(std::shared_ptr<ui::TableView> tableView) { m_tableView = std::move(tableView); }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    void setTitleLabel(std::shared_ptr<ui::Label> label) { m_titleLabel = std::move(label); }
    const std::shared_ptr<ui::Label>& versionLabel() const { return m_versionLabel; }
    void setVersionLabel(std::shared_ptr<ui::Label> label) { m_versionLabel = std::move(label); }
    const std::shared_ptr<ui::Button>& completionButton() const { return m_completionButton; }
    void setCompletionButton(std::shared_ptr<ui::Button> button) { m_completionButton = std::move(button); }

  private:
    void markSeen() const;

    foundation::Value m_changes;
    std::string m_version;
    std::string m_name;
    std::shared_ptr<ui::TableView> m_tableView;
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::Label> m_versionLabel;
    std::shared_ptr<ui::Button> m_completionButton;
};
