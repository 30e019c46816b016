#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// The process's application object (UIApplication sharedApplication). The host installs its own
// subclass instance (SpringBoard) before it launches; questions such as "isLocked" are sent to it
// through the runtime, so the host's methods answer them and a plain application answers NO.
// It knows the visible windows, weakly, and the key window. Main thread only, except shared().
class Application : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    explicit Application(runtime::Class* cls = objcClass());

    // Never nil: a plain application is made on first use.
    static std::shared_ptr<Application> shared();
    // Installs the host's application; the windows the old one knew move over. Nil brings back a
    // fresh plain application.
    static void setShared(std::shared_ptr<Application> application);

    std::shared_ptr<Window> keyWindow() const;
    // The visible windows, back to front: by level, then in the order they became visible.
    std::vector<std::shared_ptr<Window>> windows() const;

    // Delivers a tap at a point of the screen. When the view that the hit test finds, or one of
    // its ancestors, is an enabled control, the nearest such control gets the touch (down, then up
    // inside) before any recogniser. Otherwise the view, or its nearest ancestor that has a tap
    // recogniser, fires its enabled tap recognisers in the order they were
    // added. Answers whether one fired; a tap that lands on no view, or on none with a recogniser,
    // is dropped.
    bool sendTap(graphics::Point screenPoint);

    // openURL: hands an address to the system's handler. This stand-in has none: it keeps the
    // addresses it was given, in order, for the host to show. An address without a scheme (no URL
    // can be made of it) is not opened and answers NO.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }

  private:
    friend class Window;
    void windowChangedVisibility(const std::shared_ptr<Window>& window);
    void windowBecameKey(const std::shared_ptr<Window>& window);

    // In the order they became visible; pruned of windows that are gone.
    std::vector<std::weak_ptr<Window>> m_visibleWindows;
    std::weak_ptr<Window> m_keyWindow;
    std::vector<std::string> m_openedURLs;
};

} // namespace ui
