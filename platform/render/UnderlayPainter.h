#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/Underlay.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace render {

// Draws the stand-in for what lies below the windows at the screen's pixel size. The drawing is
// kept and reused while the underlay, the icons, the size and the scale stay the same.
class UnderlayPainter {
  public:
    void setIcons(std::vector<HomeScreenIcon> icons);
    const std::vector<HomeScreenIcon>& icons() const { return m_icons; }

    // Fills `target` with the underlay; `scale` is the screen's pixels per point.
    void paint(Underlay underlay, double scale, Canvas& target);

  private:
    void draw(Underlay underlay, double scale, Canvas& canvas) const;
    void drawHomeScreen(double scale, Canvas& canvas) const;
    static void drawLockScreen(double scale, Canvas& canvas);

    std::vector<HomeScreenIcon> m_icons;
    std::unique_ptr<Canvas> m_cache;
    Underlay m_cachedUnderlay = Underlay::Off;
    double m_cachedScale = 0;
};

} // namespace render
