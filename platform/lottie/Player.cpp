#include "platform/lottie/Player.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <rlottie.h>
#include <system_error>

namespace lottie {

namespace {

// Larger files are not animations we would ship; refusing them keeps a stray path cheap.
constexpr std::uintmax_t maximumFileSize = 64u << 20;
// rlottie reads a negative canvas side as a huge unsigned one.
constexpr std::size_t maximumCanvasSide = 1u << 16;

// Native ARGB words to bytes R, G, B, A on a little-endian machine, several words at a time.
void swapRedAndBlue(std::uint32_t* words, std::size_t count) {
    using Lanes = std::uint32_t __attribute__((vector_size(32)));
    constexpr std::size_t lanes = sizeof(Lanes) / sizeof(std::uint32_t);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        Lanes pixels;
        std::memcpy(&pixels, words + i, sizeof pixels);
        pixels = (pixels & 0xff00ff00u) | ((pixels >> 16) & 0xffu) | ((pixels & 0xffu) << 16);
        std::memcpy(words + i, &pixels, sizeof pixels);
    }
    for (; i < count; ++i)
        words[i] = (words[i] & 0xff00ff00u) | ((words[i] >> 16) & 0xffu) | ((words[i] & 0xffu) << 16);
}

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    auto size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > maximumFileSize)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string contents{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad() || contents.empty())
        return std::nullopt;
    return contents;
}

// The node part of a colour key path ("a.*.Fill" of "a.*.Fill.Color"), or nothing when the path
// names no colour or has an empty component.
std::optional<std::string> colorTarget(const std::string& keyPath) {
    static const std::string suffix = ".Color";
    if (keyPath.size() <= suffix.size() || !keyPath.ends_with(suffix))
        return std::nullopt;
    std::string nodes = keyPath.substr(0, keyPath.size() - suffix.size());
    if (nodes.front() == '.' || nodes.back() == '.' || nodes.find("..") != std::string::npos)
        return std::nullopt;
    return nodes;
}

float channel(double value) {
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, 0.0, 1.0)) : 0.0f;
}

} // namespace

Player::Player(const std::string& path) {
    auto contents = readFile(path);
    if (!contents)
        return;
    m_json = std::move(*contents);
    m_resourcePath = std::filesystem::path(path).parent_path().string() + "/";
    if (!build()) {
        m_json.clear();
        return;
    }
    m_frameRate = m_animation->frameRate();
    m_frameCount = m_animation->totalFrame();
    size_t width = 0, height = 0;
    m_animation->size(width, height);
    m_duration = static_cast<double>(m_frameCount) / m_frameRate;
    bool usable = std::isfinite(m_frameRate) && m_frameRate > 0 && m_frameCount > 0 &&
                  std::isfinite(m_duration) && m_duration > 0 && width > 0 && height > 0 &&
                  width <= maximumCanvasSide && height <= maximumCanvasSide;
    if (!usable) {
        m_animation.reset();
        m_json.clear();
        m_duration = m_frameRate = 0;
        m_frameCount = 0;
        return;
    }
    m_canvasSize = {static_cast<double>(width), static_cast<double>(height)};
}

Player::~Player() = default;

bool Player::build() {
    // No model cache: every instance parses its own copy, so a rebuild starts from clean colours.
    m_animation = rlottie::Animation::loadFromData(m_json, m_resourcePath, m_resourcePath, false);
    m_hasDrawn = false;
    m_needsRebuild = false;
    return m_animation != nullptr;
}

void Player::apply(const ColorOverride& override) {
    auto nodes = colorTarget(override.keyPath);
    if (!nodes)
        return;
    rlottie::Color color(channel(override.color.red()), channel(override.color.green()),
                         channel(override.color.blue()));
    m_animation->setValue<rlottie::Property::FillColor>(*nodes, color);
    m_animation->setValue<rlottie::Property::StrokeColor>(*nodes, color);
}

void Player::setColorValue(const std::string& keyPath, const graphics::Color& color) {
    auto existing = std::find_if(m_overrides.begin(), m_overrides.end(),
                                 [&](const ColorOverride& entry) { return entry.keyPath == keyPath; });
    if (existing != m_overrides.end())
        m_overrides.erase(existing);
    m_overrides.push_back({keyPath, color});
    if (!m_animation)
        return;
    if (m_hasDrawn)
        m_needsRebuild = true;
    else
        apply(m_overrides.back());
}

void Player::render(double progress, std::uint8_t* rgba, std::size_t width, std::size_t height,
                    std::size_t bytesPerRow, Scaling scaling) {
    if (!rgba || width == 0 || height == 0)
        return;
    auto clear = [&] {
        for (std::size_t row = 0; row < height; ++row)
            std::memset(rgba + row * bytesPerRow, 0, width * 4);
    };
    if (!m_animation) {
        clear();
        return;
    }
    if (m_needsRebuild) {
        if (!build()) {
            clear();
            return;
        }
        for (const auto& override : m_overrides)
            apply(override);
    }
    if (!std::isfinite(progress))
        progress = 0;
    std::size_t frame = m_animation->frameAtPos(std::clamp(progress, 0.0, 1.0));
    m_hasDrawn = true;
    // rlottie clears its whole surface, padding included, and writes premultiplied ARGB as native
    // 32-bit words. A word-aligned buffer without padding that takes the whole drawing gets it
    // directly and has its bytes put in order where they lie: a full-screen frame costs two passes
    // less.
    if constexpr (std::endian::native == std::endian::little) {
        if (scaling != Scaling::AspectFill && reinterpret_cast<std::uintptr_t>(rgba) % 4 == 0 &&
            bytesPerRow == width * 4) {
            auto* words = reinterpret_cast<std::uint32_t*>(rgba);
            rlottie::Surface surface(words, width, height, bytesPerRow);
            m_animation->renderSync(frame, surface, scaling != Scaling::Fill);
            swapRedAndBlue(words, width * height);
            return;
        }
    }
    // Covering draws the canvas fitted into a larger surface and keeps the middle of it.
    std::size_t drawWidth = width, drawHeight = height;
    if (scaling == Scaling::AspectFill) {
        double scale = std::max(width / m_canvasSize.width, height / m_canvasSize.height);
        drawWidth = std::max(width, static_cast<std::size_t>(std::ceil(m_canvasSize.width * scale)));
        drawHeight = std::max(height, static_cast<std::size_t>(std::ceil(m_canvasSize.height * scale)));
    }
    m_scratch.resize(drawWidth * drawHeight);
    rlottie::Surface surface(m_scratch.data(), drawWidth, drawHeight, drawWidth * 4);
    m_animation->renderSync(frame, surface, scaling != Scaling::Fill);
    std::size_t left = (drawWidth - width) / 2, top = (drawHeight - height) / 2;
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint32_t* source = m_scratch.data() + (top + row) * drawWidth + left;
        std::uint8_t* target = rgba + row * bytesPerRow;
        for (std::size_t column = 0; column < width; ++column) {
            std::uint32_t pixel = source[column];
            target[column * 4 + 0] = static_cast<std::uint8_t>(pixel >> 16);
            target[column * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
            target[column * 4 + 2] = static_cast<std::uint8_t>(pixel);
            target[column * 4 + 3] = static_cast<std::uint8_t>(pixel >> 24);
        }
    }
}

std::vector<std::uint8_t> Player::render(double progress, std::size_t width, std::size_t height,
                                         Scaling scaling) {
    std::vector<std::uint8_t> rgba(width * height * 4);
    render(progress, rgba.data(), width, height, width * 4, scaling);
    return rgba;
}

} // namespace lottie
