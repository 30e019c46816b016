// One composited frame of the screen at 1125 x 2436 pixels with the overlay up, as the lock screen
// shows it (a black backdrop, the tinted animation playing over it) and as the home screen does
// (no backdrop: the home screen's icons under the animation). The clock moves one 60 Hz frame
// between iterations, so every frame draws a new animation frame.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/lottie/AnimationView.h"
#include "platform/render/Compositor.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

std::string animationFile() {
    const std::string shipped =
        VT_SOURCE_DIR "/data/Library/Vantorilex/[responsive] particles/animation.json";
    if (std::filesystem::exists(shipped))
        return shipped;
    return VT_SOURCE_DIR "/tests/fixtures/lottie/ripple.json";
}

struct Overlay {
    explicit Overlay(bool backdrop) {
        dispatch::RunLoop::main().reset();
        ui::Screen::main().reset();
        const graphics::Rect bounds = ui::Screen::main().bounds();
        window = std::make_shared<ui::Window>()->initWithFrame(bounds);
        window->setWindowLevel(ui::WindowLevelAlert + 999);
        auto blackout = std::make_shared<ui::View>()->initWithFrame(bounds);
        blackout->setBackgroundColor(graphics::Color::blackColor());
        blackout->setAlpha(backdrop ? 1 : 0);
        window->addSubview(blackout);
        animation = lottie::AnimationView::animationWithFilePath(animationFile());
        animation->setFrame(bounds);
        animation->setColorValue("**.Particle Fill.Color", graphics::Color::colorWithRed(0.9, 0.3, 0.2, 1));
        animation->setLoopAnimation(true);
        animation->play();
        window->addSubview(animation);
        window->makeKeyAndVisible();

        std::vector<render::HomeScreenIcon> icons;
        for (int i = 0; i < 12; ++i)
            icons.push_back({nullptr, graphics::Color::colorWithHue(i / 12.0, 0.7, 0.9, 1)});
        compositor.setHomeScreenIcons(std::move(icons));
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<lottie::AnimationView> animation;
    render::Compositor compositor;
};

void run(benchmark::State& state, bool backdrop) {
    Overlay overlay(backdrop);
    for (auto _ : state) {
        dispatch::RunLoop::main().advanceBy(dispatch::Clock::fromSeconds(1.0 / 60));
        const render::Canvas& frame = overlay.compositor.compose();
        benchmark::DoNotOptimize(frame.bytes().data());
    }
    state.counters["pixels"] =
        double(overlay.compositor.frame().width() * overlay.compositor.frame().height());
}

void LockScreenWithBackdrop(benchmark::State& state) {
    run(state, true);
}

void HomeScreenUnderAnimation(benchmark::State& state) {
    run(state, false);
}

} // namespace

BENCHMARK(LockScreenWithBackdrop)->Unit(benchmark::kMillisecond);
BENCHMARK(HomeScreenUnderAnimation)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
