#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {

// Window levels (UIWindowLevel): higher levels lie above lower ones.
inline constexpr double WindowLevelNormal = 0;
inline constexpr double WindowLevelStatusBar = 1000;
inline constexpr double WindowLevelAlert = 2000;

// A root view on the screen (UIWindow). A window starts hidden; while it is not hidden the shared
// Application knows it, and it may be the key window. Among visible windows, a higher level lies
// above, and at equal levels the one that became visible later.
class Window : public View {
  public:
    static runtime::Class* objcClass();

    explicit Window(runtime::Class* cls = objcClass());

    // initWithFrame: for a window just made with std::make_shared; answers the window.
    std::shared_ptr<Window> initWithFrame(graphics::Rect frame);

    double windowLevel() const { return m_windowLevel; }
    void setWindowLevel(double level) { m_windowLevel = level; }

    // Shows the window and makes it the key window. Hiding a window gives up its key status; a
    // hidden window cannot become key.
    virtual void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;

    void setHidden(bool hidden) override;

    // The controller whose view fills the window (rootViewController, also a runtime method of
    // "UIWindow"). Setting one puts its view in the window, in place of the old one's.
    std::shared_ptr<ViewController> rootViewController() const { return m_rootViewController; }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Whether the window's display context is created as a secure one, which stays visible over
    // the lock screen. UIKit asks it itself; plain windows answer NO.
    virtual bool _shouldCreateContextAsSecure() const { return false; }

  private:
    double m_windowLevel = WindowLevelNormal;
    std::shared_ptr<ViewController> m_rootViewController;
};

} // namespace ui
