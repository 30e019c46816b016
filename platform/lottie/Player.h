#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rlottie {
class Animation;
}

namespace lottie {

// A fixed colour that a key path was given, in the order the overrides were last set.
struct ColorOverride {
    std::string keyPath;
    graphics::Color color;
    friend bool operator==(const ColorOverride&, const ColorOverride&) = default;
};

// How the canvas maps onto the rendered size: whole and centred at its own aspect ratio, stretched
// to the size, or covering it at its own aspect ratio with the overflow cut off evenly.
enum class Scaling { AspectFit, Fill, AspectFill };

// One Lottie animation over rlottie: loads, measures, tints and renders a frame. Time is not its
// business; the caller says which point of the pass (0 to 1) to draw.
//
// A file that cannot be played — missing, unreadable, not JSON, not an animation, or a header
// that gives no usable pass or canvas — makes a player that is not loaded: duration 0, renders
// nothing, and takes overrides without effect.
class Player {
  public:
    // `path` is a path on this machine.
    explicit Player(const std::string& path);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool isLoaded() const { return m_animation != nullptr; }

    // One pass in seconds: the frame count over the frame rate. 0 when not loaded.
    double duration() const { return m_duration; }
    double frameRate() const { return m_frameRate; }
    std::size_t frameCount() const { return m_frameCount; }
    // The animation's own canvas; zero when not loaded.
    graphics::Size canvasSize() const { return m_canvasSize; }

    // A key path whose last component is "Color" fixes the fill and stroke colour of every node
    // the rest of the path reaches ("*" one level, "**" any run of levels). Setting a path again
    // replaces its colour and makes it the latest; the latest override wins where paths overlap.
    // Any other path is kept in the list but reaches nothing. Alpha is not applied.
    void setColorValue(const std::string& keyPath, const graphics::Color& color);
    const std::vector<ColorOverride>& colorOverrides() const { return m_overrides; }

    // The frame at `progress` (clamped to 0..1) into `rgba`: premultiplied, bytes R, G, B, A,
    // `bytesPerRow` apart (at least width × 4). Not loaded, or an empty size: all transparent.
    void render(double progress, std::uint8_t* rgba, std::size_t width, std::size_t height,
                std::size_t bytesPerRow, Scaling scaling);
    std::vector<std::uint8_t> render(double progress, std::size_t width, std::size_t height, Scaling scaling);

  private:
    bool build();
    void apply(const ColorOverride& override);

    std::string m_json;
    std::string m_resourcePath;
    std::unique_ptr<rlottie::Animation> m_animation;
    double m_duration = 0;
    double m_frameRate = 0;
    std::size_t m_frameCount = 0;
    graphics::Size m_canvasSize;
    std::vector<ColorOverride> m_overrides;
    // rlottie recomputes a frame only when its number or size changes, and layers that never
    // animate keep the colours of their first draw. So once the instance has drawn, a new colour
    // needs a fresh instance with every override applied again.
    bool m_hasDrawn = false;
    bool m_needsRebuild = false;
    std::vector<std::uint32_t> m_scratch;
};

} // namespace lottie
