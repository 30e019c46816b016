// The overlay window's extraction (flags 100, count 1) on icons and on a large image.
#include "Vantorilex/HSHuestack.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr HSExtractionFlags tintFlags = HSFlagOnlyDistinct | HSFlagAvoidWhite | HSFlagAvoidBlack;

// Smooth gradients with a ripple: many occupied cells and many local maxima, a worst case.
std::shared_ptr<const graphics::Image> busyImage(std::size_t side, double scale) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(side * side * 4);
    for (std::size_t y = 0; y < side; ++y) {
        for (std::size_t x = 0; x < side; ++x) {
            auto channel = [](std::size_t v) { return std::uint8_t(v & 0xff); };
            bytes.insert(bytes.end(),
                         {channel(x * 255 / side), channel(y * 255 / side), channel((x * 7 + y * 13) % 256),
                          std::uint8_t(x % 17 == 0 ? 128 : 255)});
        }
    }
    return graphics::Image::imageWithBitmap(graphics::Bitmap::withPixels(side, side, std::move(bytes)),
                                            scale);
}

void run(benchmark::State& state, const std::shared_ptr<const graphics::Image>& image) {
    if (!image) {
        state.SkipWithError("no image");
        return;
    }
    auto huestack = HSHuestack::init();
    for (auto _ : state)
        benchmark::DoNotOptimize(huestack->extractColorsFromImage(image, tintFlags, std::uint64_t{1}));
}

void BM_SampleIcon180(benchmark::State& state) {
    // 60 points at scale 3, as SpringBoard hands out an app icon.
    run(state, graphics::Image::imageWithContentsOfFile(
                   std::string(VT_SOURCE_DIR) + "/data/icons/com.example.sunrise.png", 3));
}

void BM_BusyIcon180(benchmark::State& state) {
    run(state, busyImage(180, 3));
}

void BM_BusyImage1024(benchmark::State& state) {
    run(state, busyImage(1024, 1));
}

} // namespace

BENCHMARK(BM_SampleIcon180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyIcon180)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyImage1024)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
