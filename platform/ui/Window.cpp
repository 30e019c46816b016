/*
 * Keeps the shared Application informed about a window: visibility changes and key requests are
 * reported to it, and isKeyWindow asks it, so the window holds no key flag of its own.
 * makeKeyAndVisible unhides first and asks for key status second. Both reports hand over self(),
 * so a shared_ptr must own the window by then.
 */
#include "platform/ui/Window.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace ui {

runtime::Class* Window::objcClass() {
    static runtime::Class* const cls = [] {
        runtime::Class* c = runtime::registerClass("UIWindow", View::objcClass());
        c->replaceMethod("rootViewController", runtime::Imp::of([](const runtime::id& self) -> runtime::id {
                             return static_cast<Window&>(*self).rootViewController();
                         }));
        return c;
    }();
    return cls;
}

Window::Window(runtime::Class* cls) : View(cls) {
    // Not yet owned by a shared_ptr, so only the flag: the application learns of it when shown.
    View::setHidden(true);
}

std::shared_ptr<Window> Window::initWithFrame(graphics::Rect frame) {
    View::initWithFrame(frame);
    return std::static_pointer_cast<Window>(self());
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == m_rootViewController)
        return;
    // Asking isViewLoaded first keeps view() from loading the old controller's view merely to
    // remove it.
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->removeFromSuperview();
    // Stored before view() is called, so code that runs while the view loads already finds the new
    // controller as root.
    m_rootViewController = std::move(controller);
    if (m_rootViewController) {
        auto view = m_rootViewController->view();
        view->setFrame(bounds());
        addSubview(view);
    }
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    auto window = std::static_pointer_cast<Window>(self());
    Application::shared()->windowBecameKey(window);
}

bool Window::isKeyWindow() const {
    return Application::shared()->keyWindow().get() == this;
}

void Window::setHidden(bool hidden) {
    // Read before View::setHidden overwrites it; setting the same value again reports nothing.
    bool changed = hidden != isHidden();
    View::setHidden(hidden);
    if (!changed)
        return;
    auto window = std::static_pointer_cast<Window>(self());
    Application::shared()->windowChangedVisibility(window);
}

} // namespace ui
