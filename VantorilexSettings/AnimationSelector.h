#pragma once

#include "platform/foundation/Value.h"
#include "platform/preferences/ListItemsController.h"

#include <atomic>
#include <memory>

// The page of the animation setting: a one-choice list of the animation folder's entries. A tap
// stores the entry and previews it at once in the overlay window, laid over the Settings screen;
// a switch in the navigation bar puts the black backdrop under the preview.
class AnimationSelector : public preferences::ListItemsController {
  public:
    static runtime::Class* objcClass();

    explicit AnimationSelector(runtime::Class* cls = objcClass());

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void flip(const runtime::id& sender);
    void tableViewDidSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                          const ui::IndexPath& indexPath) override;
    foundation::Value animationValues();

    bool previewWithBlackout() const { return m_previewWithBlackout.load(); }
    void setPreviewWithBlackout(bool previewWithBlackout) {
        m_previewWithBlackout.store(previewWithBlackout);
    }

  private:
    std::atomic<bool> m_previewWithBlackout{false};
};
