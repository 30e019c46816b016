#pragma once

#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

// A container of a primary and a secondary page side by side (UISplitViewController), as the
// Settings app holds its list and a pane. The pages become its children, so that each page's
// splitViewController() finds it.
class SplitViewController : public ViewController {
  public:
    static runtime::Class* objcClass();

    explicit SplitViewController(runtime::Class* cls = objcClass());

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_viewControllers; }
    // The pages become its children; the pages it had before are its children no more.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);

  private:
    std::vector<std::shared_ptr<ViewController>> m_viewControllers;
};

} // namespace ui
