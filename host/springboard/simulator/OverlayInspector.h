#pragma once

#include <memory>

namespace lottie {
class AnimationView;
}
namespace ui {
class View;
class Window;
} // namespace ui

// The tweak's overlay window seen from the host. The host never links the tweak, so it finds the
// window among the application's visible windows by its class name ("EWindow"), its animation
// view and backdrop among its subviews, and asks the window's flags through the runtime.
class OverlayInspector {
  public:
    // The overlay as it is now; empty before the tweak made it.
    static OverlayInspector find();

    bool exists() const { return m_window != nullptr; }
    bool isShowing() const;
    bool isBlackoutShowing() const;
    const std::shared_ptr<ui::Window>& window() const { return m_window; }
    const std::shared_ptr<lottie::AnimationView>& animation() const { return m_animation; }
    const std::shared_ptr<ui::View>& backdrop() const { return m_backdrop; }

  private:
    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<lottie::AnimationView> m_animation;
    std::shared_ptr<ui::View> m_backdrop;
};
