#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/Layer.h"
#include "platform/render/TileMask.h"
#include "platform/render/Underlay.h"
#include "platform/render/UnderlayPainter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace render {

// Draws the screen as it looks at the current virtual time: at the main screen's pixel size (its
// bounds times its scale), the underlay the caller chose, then every visible window of the shared
// application, back to front, with the values the screen presents — presented alphas (which
// multiply down the view tree), hidden views left out, background colours with their corner
// radius, subviews in order, and for an animation view its current frame rendered at the view's
// own pixel size. Main thread.
//
// What an opaque full-screen view covers is not drawn, and the picture below the first animation
// is kept while it stays the same: the next frame then repairs only the tiles the animation drew
// on.
class Compositor {
  public:
    void setUnderlay(Underlay underlay) { m_underlay = underlay; }
    Underlay underlay() const { return m_underlay; }
    void setHomeScreenIcons(std::vector<HomeScreenIcon> icons);

    // Composes a new frame and answers it. A screen too large to hold gives an empty canvas.
    const Canvas& compose();
    // The last frame composed; an empty canvas before the first.
    const Canvas& frame() const { return *m_frame; }

    // compose(), then the frame to a PNG file; false when it could not be written.
    bool snapshot(const std::string& path);

  private:
    // What the picture below the animations was drawn from.
    struct BaseKey {
        std::optional<Underlay> underlay; // none when a view covers it
        double scale = 0;
        std::uint64_t iconsVersion = 0;
        std::vector<Layer> layers;
        friend bool operator==(const BaseKey&, const BaseKey&) = default;
    };

    void resize(long width, long height);
    void drawBase(const BaseKey& key, Canvas& canvas);
    void drawAnimation(const Layer& layer);

    Underlay m_underlay = Underlay::HomeScreen;
    UnderlayPainter m_painter;
    std::uint64_t m_iconsVersion = 0;
    std::unique_ptr<Canvas> m_frame = std::make_unique<Canvas>(0, 0);
    // The picture below the animations, once it has stayed the same for two frames.
    std::unique_ptr<Canvas> m_base;
    std::optional<BaseKey> m_baseKey;
    bool m_baseCached = false;
    // Where the frame differs from that picture.
    TileMask m_damage;
    // One animation frame at a time, reused across frames.
    std::vector<std::uint32_t> m_scratch;
};

} // namespace render
