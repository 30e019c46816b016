#pragma once

#include "platform/graphics/Geometry.h"

namespace ui {

// The device's screen (UIScreen mainScreen): bounds in points, origin at 0, 0, and the number of
// pixels per point. A simulator may set another size before it creates windows.
class Screen {
  public:
    static Screen& main();

    static constexpr graphics::Size defaultSize{375, 812};
    static constexpr double defaultScale = 3;

    graphics::Rect bounds() const { return {{0, 0}, m_size}; }
    double scale() const { return m_scale; }

    // Sizes or scales that are not finite and positive are ignored.
    void setSize(graphics::Size size);
    void setScale(double scale);
    // Back to 375 x 812 points at scale 3.
    void reset();

  private:
    Screen() = default;

    graphics::Size m_size = defaultSize;
    double m_scale = defaultScale;
};

} // namespace ui
