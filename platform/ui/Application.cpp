/*
 * Holds the process-wide application, tracks the visible and key windows, and routes taps and
 * URLs. Visibility reports maintain a weak list, which windows() turns into the ordered list that
 * sendTap() gives to the hit test. A tap climbs the superview chain up to twice, first for an
 * enabled control, then for tap recognisers. Replacing the shared application carries the window
 * records across, so windows already on screen can still be found.
 */
#include "platform/ui/Application.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Control.h"
#include "platform/ui/HitTester.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace ui {

namespace {

// The mutex guards which application is installed, not later calls made on that application.
struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<Application> application;

    static SharedSlot& instance() {
        static SharedSlot slot;
        return slot;
    }
};

} // namespace

runtime::Class* Application::objcClass() {
    static runtime::Class* const cls =
        runtime::registerClass("UIApplication", runtime::Object::objectClass());
    return cls;
}

Application::Application(runtime::Class* cls) : Object(cls) {}

std::shared_ptr<Application> Application::shared() {
    SharedSlot& slot = SharedSlot::instance();
    // The lock spans both the check and the creation, so two threads making the first call get the
    // same application.
    std::lock_guard lock(slot.mutex);
    if (!slot.application)
        slot.application = std::make_shared<Application>();
    return slot.application;
}

void Application::setShared(std::shared_ptr<Application> application) {
    SharedSlot& slot = SharedSlot::instance();
    std::lock_guard lock(slot.mutex);
    // Records move only between two different applications; reinstalling the current one would
    // otherwise clear its own list. With null there is nothing to receive them, and the
    // application that the next shared() makes starts without windows.
    if (application && slot.application && application != slot.application) {
        application->m_visibleWindows = std::move(slot.application->m_visibleWindows);
        application->m_keyWindow = std::move(slot.application->m_keyWindow);
        slot.application->m_visibleWindows.clear();
        slot.application->m_keyWindow.reset();
    }
    slot.application = std::move(application);
}

std::shared_ptr<Window> Application::keyWindow() const {
    return m_keyWindow.lock();
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> windows;
    for (const auto& entry : m_visibleWindows) {
        if (auto window = entry.lock())
            windows.push_back(std::move(window));
    }
    // The sort is stable, so windows on one level keep the order they became visible: A at level
    // 0, B at 1 and C at 0 come out as A, C, B.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return windows;
}

bool Application::sendTap(graphics::Point screenPoint) {
    auto hit = HitTester::hitTest(windows(), screenPoint);
    if (!hit)
        return false;
    // A control's own action wins over the recognisers of the views around it, as in UIKit.
    for (auto view = hit->view; view; view = view->superview()) {
        // A disabled control does not end the climb, so an enabled one further up can still take
        // the tap.
        if (auto control = std::dynamic_pointer_cast<Control>(view); control && control->isEnabled()) {
            control->tap();
            return true;
        }
    }
    // Reached only when no enabled control was found. The first view with an enabled tap
    // recogniser ends the search, so recognisers on its ancestors do not fire.
    for (auto view = hit->view; view; view = view->superview()) {
        std::vector<std::shared_ptr<GestureRecognizer>> taps;
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (recognizer->isEnabled() && std::dynamic_pointer_cast<TapGestureRecognizer>(recognizer))
                taps.push_back(recognizer);
        }
        if (taps.empty())
            continue;
        // From a copy: an action may add or remove recognisers.
        for (const auto& tap : taps)
            tap->fire();
        return true;
    }
    return false;
}

bool Application::openURL(const std::string& url) {
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":"; and no blanks anywhere.
    std::size_t colon = url.find(':');
    // The order of the tests matters: an empty string has no colon and stops before url[0] is
    // read, while ":x" stops at the first test for its empty scheme. The cast is needed because
    // isalpha is undefined for negative char values.
    if (colon == 0 || colon == std::string::npos || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    if (url.find_first_of(" \t\n\r") != std::string::npos)
        return false;
    m_openedURLs.push_back(url);
    return true;
}

void Application::windowChangedVisibility(const std::shared_ptr<Window>& window) {
    // Takes out expired entries and the window itself, so a window reported visible again moves to
    // the end of the list and is not listed twice.
    std::erase_if(m_visibleWindows, [&window](const std::weak_ptr<Window>& entry) {
        auto known = entry.lock();
        return !known || known == window;
    });
    if (!window->isHidden())
        m_visibleWindows.push_back(window);
    else if (m_keyWindow.lock() == window)
        m_keyWindow.reset();
}

void Application::windowBecameKey(const std::shared_ptr<Window>& window) {
    // Only a visible window can be key.
    if (!window->isHidden())
        m_keyWindow = window;
}

} // namespace ui
