/*
 * Holds the title and the left and right buttons for a navigation bar as plain stored values. The
 * setters only replace what is stored and notify nobody, so a reader has to ask again to see a
 * change.
 */
#pragma once

#include "platform/runtime/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

// A forward declaration is enough here, since shared_ptr members can hold an incomplete type.
class BarButtonItem;

// What a view controller shows in the navigation bar above it (UINavigationItem).
class NavigationItem : public runtime::Object {
  public:
    static runtime::Class* objcClass();

    explicit NavigationItem(runtime::Class* cls = objcClass());

    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_right = std::move(item); }
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_left = std::move(item); }

  private:
    // Without a value there is no title, which differs from an empty one.
    std::optional<std::string> m_title;
    std::shared_ptr<BarButtonItem> m_right;
    std::shared_ptr<BarButtonItem> m_left;
};

} // namespace ui
