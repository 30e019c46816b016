/*
 * Takes a snapshot of the overlay by walking the shared application's windows and then the found
 * window's subviews. The two flags, in contrast, are asked from the window at each call.
 */
#include "host/springboard/simulator/OverlayInspector.h"

#include "platform/lottie/AnimationView.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

OverlayInspector OverlayInspector::find() {
    OverlayInspector overlay;
    // If several windows have the class name, the last one in the list is kept.
    for (const auto& window : ui::Application::shared()->windows()) {
        if (window->className() == "EWindow")
            overlay.m_window = window;
    }
    if (!overlay.m_window)
        return overlay;
    // The backdrop is the first subview that is not an animation view; of several animation views,
    // the last one counts.
    for (const auto& view : overlay.m_window->subviews()) {
        if (auto animation = std::dynamic_pointer_cast<lottie::AnimationView>(view))
            overlay.m_animation = animation;
        else if (!overlay.m_backdrop)
            overlay.m_backdrop = view;
    }
    return overlay;
}

bool OverlayInspector::isShowing() const {
    return runtime::send<bool>(m_window, "isShowing");
}

bool OverlayInspector::isBlackoutShowing() const {
    return runtime::send<bool>(m_window, "isBlackoutShowing");
}
