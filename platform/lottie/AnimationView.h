#pragma once

#include "platform/lottie/Playback.h"
#include "platform/lottie/Player.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lottie {

// A view that plays one Lottie animation (LOTAnimationView). Playback runs on the main run loop's
// virtual clock: while playing, the progress follows the clock, one pass per duration. Nothing is
// scheduled; the progress is worked out whenever it is asked for or drawn.
//
// A file that cannot be played still makes a view: it draws nothing, its duration is 0 and it
// never plays. Main thread only.
class AnimationView : public ui::View {
  public:
    static runtime::Class* objcClass();

    // An empty view; animationWithFilePath makes one with an animation.
    explicit AnimationView(runtime::Class* cls = objcClass());
    ~AnimationView() override;

    // animationWithFilePath: — `filePath` is a phone path. Content mode aspect fit, not looping,
    // progress 0, stopped.
    static std::shared_ptr<AnimationView> animationWithFilePath(const std::string& filePath);

    // The phone path the view was made from; empty for a view made without one.
    const std::string& filePath() const { return m_filePath; }
    bool isAnimationLoaded() const { return m_player->isLoaded(); }

    // One pass in seconds (frame count over frame rate); 0 when nothing loaded.
    double animationDuration() const { return m_player->duration(); }

    bool loopAnimation() const { return m_playback.loops(); }
    void setLoopAnimation(bool loop);

    // Where playback stands in the pass, 0 to 1. Setting it while playing plays on from there.
    double animationProgress() const;
    void setAnimationProgress(double progress);

    // Plays from the current progress; a pass that ran to its end starts over. Without looping
    // playback stops by itself at the end of the pass.
    void play();
    // Freezes the progress where it is.
    void stop();
    bool isAnimationPlaying() const;

    // A fixed colour for a key path: a path ending in "Color" sets the fill and stroke colour of
    // every node the rest of it reaches ("*" one level, "**" any run). Setting a path again
    // replaces its colour; the latest override wins where paths overlap. It shows from the next
    // draw on, even after the animation has drawn.
    void setColorValue(const std::string& keyPath, const graphics::Color& color);
    // The overrides so far, oldest first.
    const std::vector<ColorOverride>& colorOverrides() const { return m_player->colorOverrides(); }

    // The frame at the current progress, scaled from the bounds by the content mode into a
    // `width` × `height` buffer: premultiplied RGBA8, bytes R, G, B, A, rows `bytesPerRow` apart.
    void renderCurrentFrame(std::uint8_t* rgba, std::size_t width, std::size_t height,
                            std::size_t bytesPerRow);
    std::vector<std::uint8_t> renderCurrentFrame(std::size_t width, std::size_t height);

  private:
    void load(const std::string& filePath);

    std::string m_filePath;
    std::unique_ptr<Player> m_player;
    Playback m_playback;
};

} // namespace lottie
