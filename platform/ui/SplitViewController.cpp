/*
 * Keeps the list of pages and each page's parent link in step when the pages are replaced.
 */
#include "platform/ui/SplitViewController.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/View.h"

namespace ui {

runtime::Class* SplitViewController::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UISplitViewController", ViewController::objcClass());
    return cls;
}

SplitViewController::SplitViewController(runtime::Class* cls) : ViewController(cls) {}

void SplitViewController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    auto me = std::static_pointer_cast<ViewController>(self());
    // Old pages are released before the new ones are linked, so a page in both lists ends up with
    // this parent. A page that has since moved to another container keeps its new one.
    for (const auto& controller : m_viewControllers) {
        if (controller->parentViewController() == me)
            controller->setParentViewController(nullptr);
    }
    m_viewControllers = std::move(controllers);
    for (const auto& controller : m_viewControllers)
        controller->setParentViewController(me);
}

} // namespace ui
