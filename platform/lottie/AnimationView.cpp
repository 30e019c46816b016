/*
 * Joins a view to a Player, which draws frames, and a Playback, which turns clock readings into
 * progress. Calls that depend on time read the main run loop's clock here and hand the reading on,
 * so neither helper needs a clock of its own. Drawing asks the playback for the progress first and
 * then has the player render that point of the pass.
 */
#include "platform/lottie/AnimationView.h"

#include "platform/dispatch/RunLoop.h"
#include "platform/foundation/PhoneFileSystem.h"
#include "platform/runtime/Runtime.h"

namespace lottie {

namespace {

Playback::Nanoseconds now() {
    return dispatch::RunLoop::main().now();
}

Scaling scalingFor(ui::ContentMode mode) {
    switch (mode) {
    case ui::ContentMode::ScaleToFill:
        return Scaling::Fill;
    case ui::ContentMode::ScaleAspectFill:
        return Scaling::AspectFill;
    case ui::ContentMode::ScaleAspectFit:
        // Leaves the switch instead of returning, so the function still ends in a return for a
        // value outside the listed modes.
        break;
    }
    return Scaling::AspectFit;
}

} // namespace

runtime::Class* AnimationView::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("LOTAnimationView", ui::View::objcClass());
    return cls;
}

AnimationView::AnimationView(runtime::Class* cls)
    : ui::View(cls), m_player(std::make_unique<Player>(std::string())), m_playback(0) {
    setContentMode(ui::ContentMode::ScaleAspectFit);
}

AnimationView::~AnimationView() = default;

std::shared_ptr<AnimationView> AnimationView::animationWithFilePath(const std::string& filePath) {
    auto view = std::make_shared<AnimationView>();
    view->load(filePath);
    return view;
}

void AnimationView::load(const std::string& filePath) {
    m_filePath = filePath;
    m_player = std::make_unique<Player>(foundation::PhoneFileSystem::resolve(filePath));
    // Comes after the player is replaced, because the pass length is the new player's. The fresh
    // Playback is stopped at 0 and does not loop; a player that failed to load gives duration 0,
    // and play() then does nothing.
    m_playback = Playback(m_player->duration());
}

void AnimationView::setLoopAnimation(bool loop) {
    m_playback.setLoops(loop, now());
}

double AnimationView::animationProgress() const {
    return m_playback.progress(now());
}

void AnimationView::setAnimationProgress(double progress) {
    m_playback.setProgress(progress, now());
}

void AnimationView::play() {
    m_playback.play(now());
}

void AnimationView::stop() {
    m_playback.stop(now());
}

bool AnimationView::isAnimationPlaying() const {
    return m_playback.isPlaying(now());
}

void AnimationView::setColorValue(const std::string& keyPath, const graphics::Color& color) {
    m_player->setColorValue(keyPath, color);
}

void AnimationView::renderCurrentFrame(std::uint8_t* rgba, std::size_t width, std::size_t height,
                                       std::size_t bytesPerRow) {
    // The content mode is read at each draw, so a change shows in the next frame.
    m_player->render(animationProgress(), rgba, width, height, bytesPerRow, scalingFor(contentMode()));
}

std::vector<std::uint8_t> AnimationView::renderCurrentFrame(std::size_t width, std::size_t height) {
    // Four bytes a pixel with no padding: 100 by 50 takes 20000 bytes, with rows 400 bytes apart.
    std::vector<std::uint8_t> rgba(width * height * 4);
    renderCurrentFrame(rgba.data(), width, height, width * 4);
    return rgba;
}

} // namespace lottie
