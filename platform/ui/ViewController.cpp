/*
 * Loads a controller's view on first use, reports its layout and appearance, and runs modal
 * presentation and dismissal. Lifecycle events are sent by selector, and the methods registered in
 * objcClass turn them back into calls of the C++ members. Presented controllers form a chain
 * through m_presented and m_presenting. Presenting and dismissing each work in two steps, one at
 * once and one after the transition delay, with m_inTransition set in between to hold off
 * overlapping calls.
 */
#include "platform/ui/ViewController.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SplitViewController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <vector>

namespace ui {

namespace {

// The root view a controller makes itself: its layout pass tells the controller.
class ControllerView : public View {
  public:
    explicit ControllerView(const std::shared_ptr<ViewController>& controller) : m_controller(controller) {}

    void layoutSubviews() override {
        if (auto controller = m_controller.lock())
            runtime::send(controller, "viewWillLayoutSubviews");
    }

  private:
    // Weak because the controller holds this view strongly; a strong link back would keep both
    // alive for good.
    std::weak_ptr<ViewController> m_controller;
};

// The cast is unchecked and fits only the receiver of a method registered on the controller class.
// Objects passed as arguments go through asController, which answers null for any other type.
ViewController& controllerOf(const runtime::id& self) {
    return static_cast<ViewController&>(*self);
}

std::shared_ptr<ViewController> asController(const runtime::id& object) {
    return std::dynamic_pointer_cast<ViewController>(object);
}

// The duration is in seconds, so half a second would become 500000000. An unanimated transition
// takes the same path with a delay of 0.
dispatch::Nanoseconds transitionDelay(bool animated) {
    return animated ? static_cast<dispatch::Nanoseconds>(ViewController::transitionDuration * 1e9) : 0;
}

} // namespace

runtime::Class* ViewController::objcClass() {
    // The initialiser runs once, on the first call, so later calls do not overwrite methods that
    // were replaced on the class since.
    static runtime::Class* const cls = [] {
        using runtime::Imp;
        using runtime::id;
        runtime::Class* c = runtime::registerClass("UIViewController", runtime::Object::objectClass());
        // The stated return type turns the shared view pointer into a plain object pointer, the
        // form a caller of the selector expects.
        c->replaceMethod("view", Imp::of([](const id& self) -> id { return controllerOf(self).view(); }));
        c->replaceMethod("viewDidLoad", Imp::of([](const id& self) { controllerOf(self).viewDidLoad(); }));
        c->replaceMethod("viewWillAppear:", Imp::of([](const id& self, bool animated) {
                             controllerOf(self).viewWillAppear(animated);
                         }));
        c->replaceMethod("viewDidAppear:", Imp::of([](const id& self, bool animated) {
                             controllerOf(self).viewDidAppear(animated);
                         }));
        c->replaceMethod("viewWillDisappear:", Imp::of([](const id& self, bool animated) {
                             controllerOf(self).viewWillDisappear(animated);
                         }));
        c->replaceMethod("viewDidDisappear:", Imp::of([](const id& self, bool animated) {
                             controllerOf(self).viewDidDisappear(animated);
                         }));
        c->replaceMethod("viewWillLayoutSubviews",
                         Imp::of([](const id& self) { controllerOf(self).viewWillLayoutSubviews(); }));
        c->replaceMethod("viewDidLayoutSubviews",
                         Imp::of([](const id& self) { controllerOf(self).viewDidLayoutSubviews(); }));
        c->replaceMethod("presentedViewController", Imp::of([](const id& self) -> id {
                             return controllerOf(self).presentedViewController();
                         }));
        c->replaceMethod("presentingViewController", Imp::of([](const id& self) -> id {
                             return controllerOf(self).presentingViewController();
                         }));
        c->replaceMethod("presentViewController:animated:completion:",
                         Imp::of([](const id& self, const id& controller, bool animated,
                                    std::function<void()> completion) {
                             controllerOf(self).presentViewController(asController(controller), animated,
                                                                      std::move(completion));
                         }));
        c->replaceMethod("dismissViewControllerAnimated:completion:",
                         Imp::of([](const id& self, bool animated, std::function<void()> completion) {
                             controllerOf(self).dismissViewControllerAnimated(animated,
                                                                              std::move(completion));
                         }));
        return c;
    }();
    return cls;
}

ViewController::ViewController(runtime::Class* cls) : Object(cls) {}

ViewController::~ViewController() = default;

std::shared_ptr<ViewController> ViewController::init() {
    return std::static_pointer_cast<ViewController>(self());
}

// m_view is set before viewDidLoad is sent, so a handler that asks for the view gets it without a
// second load. Code in loadView must not call view() before setting one, as that would enter
// loadView again.
std::shared_ptr<View> ViewController::view() {
    if (!m_view) {
        loadView();
        if (!m_view)
            m_view = std::make_shared<View>();
        runtime::send(self(), "viewDidLoad");
    }
    return m_view;
}

// Setting null makes the next view() call load afresh and send viewDidLoad again.
void ViewController::setView(std::shared_ptr<View> view) {
    m_view = std::move(view);
}

void ViewController::loadView() {
    auto view = std::make_shared<ControllerView>(std::static_pointer_cast<ViewController>(self()));
    view->setFrame(Screen::main().bounds());
    m_view = view;
}

void ViewController::layoutView() {
    auto root = view();
    // A view of our own tells us from its layout pass; any other view is told here.
    bool own = dynamic_cast<ControllerView*>(root.get()) != nullptr;
    if (!own)
        runtime::send(self(), "viewWillLayoutSubviews");
    // The mark is forced because layoutIfNeeded skips an unmarked view, and a ControllerView would
    // then not send viewWillLayoutSubviews.
    root->setNeedsLayout();
    root->layoutIfNeeded();
    // Sent once the pass has gone through the whole subtree, so the handler sees the frames it
    // produced.
    runtime::send(self(), "viewDidLayoutSubviews");
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    // A controller presents one other at a time, and neither side may be in a transition. A
    // refused call changes nothing and does not run the completion.
    if (!controller || controller.get() == this || m_presented || m_inTransition ||
        controller->presentingViewController() || controller->m_inTransition)
        return;
    auto presenter = std::static_pointer_cast<ViewController>(self());
    // The links and the flag are set before the view is loaded below. A viewDidLoad handler can
    // thus already find its presenter, and a presentation it tries to start from the new
    // controller is refused.
    m_presented = controller;
    controller->m_presenting = presenter;
    controller->m_inTransition = true;

    // m_view is read directly, since view() would load the presenter's view just to look for a
    // window. Without a window the new view is sized to the screen and joins no tree.
    auto window = m_view ? m_view->window() : nullptr;
    auto presentedView = controller->view();
    presentedView->setFrame(window ? window->bounds() : Screen::main().bounds());
    if (window)
        window->addSubview(presentedView);
    runtime::send(controller, "viewWillAppear:", animated);
    // Layout follows viewWillAppear:, so changes made by that handler are part of the first pass.
    controller->layoutView();

    dispatch::dispatchAfter(transitionDelay(animated),
                            [controller, animated, completion = std::move(completion)] {
                                // Cleared before viewDidAppear:, so that its handler may present
                                // or dismiss in turn. The block's own reference keeps the
                                // controller alive until then.
                                controller->m_inTransition = false;
                                runtime::send(controller, "viewDidAppear:", animated);
                                if (completion)
                                    completion();
                            });
}

// A controller that presents another dismisses what is above it; otherwise it asks its presenter's
// level to dismiss it. If A presents B and B presents C, a call on A removes C and B, while a call
// on B or on C removes only C.
void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    std::shared_ptr<ViewController> presenter;
    if (m_presented)
        presenter = std::static_pointer_cast<ViewController>(self());
    else
        presenter = presentingViewController();
    // While the controller directly above the presenter is in a transition the call is ignored,
    // and the completion does not run.
    if (!presenter || presenter->m_presented->m_inTransition)
        return;

    // The whole stack above the presenter goes, the top-most first.
    std::vector<std::shared_ptr<ViewController>> stack;
    // The walk goes upwards and inserts at the front, so B and then C end up as C, B.
    for (auto controller = presenter->m_presented; controller; controller = controller->m_presented)
        stack.insert(stack.begin(), controller);
    for (const auto& controller : stack) {
        // Set before the message, so a handler cannot present from a controller that is on its way
        // out.
        controller->m_inTransition = true;
        runtime::send(controller, "viewWillDisappear:", animated);
    }

    // The captured list keeps the controllers alive and in order while the links between them are
    // cut, and until each has heard viewDidDisappear:.
    dispatch::dispatchAfter(transitionDelay(animated),
                            [presenter, stack, animated, completion = std::move(completion)] {
                                for (const auto& controller : stack) {
                                    // Tested directly, because view() would load a view only to
                                    // remove it.
                                    if (controller->m_view)
                                        controller->m_view->removeFromSuperview();
                                    controller->m_presented.reset();
                                    controller->m_presenting.reset();
                                    controller->m_inTransition = false;
                                }
                                // Cleared before the messages go out; a leftover link would make
                                // the presenter refuse a new presentation from a handler or the
                                // completion.
                                presenter->m_presented.reset();
                                // The controllers are no longer presented when they hear that their views
                                // went.
                                for (const auto& controller : stack)
                                    runtime::send(controller, "viewDidDisappear:", animated);
                                if (completion)
                                    completion();
                            });
}

// Stands for the user pulling a presented controller away, possible from system version 13. It is
// refused when this controller presents another, since the dismissal would then remove that one
// instead.
bool ViewController::dismissInteractively() {
    if (Device::current().systemMajorVersion() < 13 || !presentingViewController() || m_presented ||
        m_inTransition)
        return false;
    dismissViewControllerAnimated(true, {});
    // The dismissal sets this flag at once when it starts, so the flag tells whether it was
    // accepted.
    return m_inTransition;
}

// Made on first use and kept, so changes a caller makes to the item are still there on the next
// call.
std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!m_navigationItem)
        m_navigationItem = std::make_shared<NavigationItem>();
    return m_navigationItem;
}

// The search starts at the parent, so a split controller does not answer itself, and the nearest
// one wins when they are nested.
std::shared_ptr<SplitViewController> ViewController::splitViewController() const {
    for (auto parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto split = std::dynamic_pointer_cast<SplitViewController>(parent))
            return split;
    }
    return nullptr;
}

} // namespace ui
