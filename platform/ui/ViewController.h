#pragma once

#include "platform/runtime/Object.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class NavigationItem;
class SplitViewController;

// A controller of one view (UIViewController). Its view is made on first use by loadView, after
// which "viewDidLoad" is sent. The appearance calls ("viewWillAppear:", "viewDidAppear:",
// "viewWillDisappear:", "viewDidDisappear:") and the layout calls ("viewWillLayoutSubviews",
// "viewDidLayoutSubviews") go through the runtime, so a hook that replaces them answers; the
// runtime methods of "UIViewController" call the C++ virtuals below, which subclasses override.
//
// Modal presentation: a controller presents at most one controller, which fills the window of
// the presenting controller's view. An animated transition takes `transitionDuration` of virtual
// time on the main queue, one without animation ends at the next turn; while a controller is in a
// transition it presents nothing and a second dismissal of it is ignored. The presented controller
// holds its presenter weakly; the presenter holds it strongly until the dismissal has ended.
class ViewController : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    static constexpr double transitionDuration = 0.3;

    explicit ViewController(runtime::Class* cls = objcClass());
    ~ViewController() override;

    // init: answers the controller.
    std::shared_ptr<ViewController> init();

    // The view, loaded on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return static_cast<bool>(m_view); }
    // Replaces the view without loading; nil unloads it.
    void setView(std::shared_ptr<View> view);

    // Makes a plain view the size of the screen. A subclass may make its own and setView it.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // presentViewController:animated:completion:. Nothing happens, and the completion is not
    // called, when the controller is nil, is this one, is already presented, or when this
    // controller already presents one or is in a transition.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion);
    // dismissViewControllerAnimated:completion:. Sent to a presenting controller it dismisses
    // what that one presents, and every controller above; sent to a presented controller that
    // presents nothing, it asks its presenter. A controller neither presenting nor presented does
    // nothing and does not call the completion.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion);
    // The system's swipe down on a presented sheet (iOS 13 and later): dismisses it animated, as the
    // user pulling it away. Answers whether a dismissal began.
    bool dismissInteractively();

    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    std::shared_ptr<ViewController> presentingViewController() const { return m_presenting.lock(); }
    bool isInTransition() const { return m_inTransition; }

    // Sends the two layout calls around laying the view out, as the view's layout pass does.
    void layoutView();

    // The title, which a navigation bar shows.
    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    // What the navigation bar shows above the controller, made on first use.
    std::shared_ptr<NavigationItem> navigationItem();
    // The container the controller lies in (held weakly), and the nearest split-view controller
    // among its containers, or nil.
    std::shared_ptr<ViewController> parentViewController() const { return m_parent.lock(); }
    void setParentViewController(const std::shared_ptr<ViewController>& parent) { m_parent = parent; }
    std::shared_ptr<SplitViewController> splitViewController() const;

  private:
    std::shared_ptr<View> m_view;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    bool m_inTransition = false;
    std::optional<std::string> m_title;
    std::shared_ptr<NavigationItem> m_navigationItem;
    std::weak_ptr<ViewController> m_parent;
};

} // namespace ui
