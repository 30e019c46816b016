/*
 * Turns the view tree into one frame. compose() flattens the windows into back-to-front layers,
 * skips those below an opaque full-screen one, and splits the rest at the first animation. The
 * part below the split is the base, reused while its key stays the same; the layers from the split
 * upward are drawn on each call. The base, its key and the damage mask carry over between calls.
 */
#include "platform/render/Compositor.h"

#include "platform/lottie/AnimationView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace render {

namespace {

using graphics::Point;
using graphics::Rect;

// Below this a view adds nothing visible to an 8-bit pixel.
constexpr double invisibleAlpha = 0.5 / 255;

// `origin` is where the superview's bounds origin lies on the screen, in points.
void collect(ui::View& view, Point origin, double alpha, double scale, std::vector<Layer>& layers) {
    alpha *= view.presentedAlpha();
    // Negated so that a NaN alpha is skipped too; returning here leaves out the subviews as well.
    if (view.isHidden() || !(alpha > invisibleAlpha))
        return;
    const Rect frame = view.frame();
    const Point position{origin.x + frame.minX(), origin.y + frame.minY()};
    const Rect rect{{position.x * scale, position.y * scale},
                    {frame.width() * scale, frame.height() * scale}};
    const double radius = view.cornerRadius() * scale;
    if (view.backgroundColor() && view.backgroundColor()->alpha() > 0)
        layers.push_back({rect, view.backgroundColor(), nullptr, alpha, radius});
    if (auto* animation = dynamic_cast<lottie::AnimationView*>(&view))
        layers.push_back({rect, std::nullopt, animation, alpha, radius});
    // With the view at y 100 and its bounds starting at 30, a subview at y 50 lands at 100 - 30 +
    // 50 = 120.
    const Point inner{position.x - view.bounds().minX(), position.y - view.bounds().minY()};
    for (const auto& subview : view.subviews())
        collect(*subview, inner, alpha, scale, layers);
}

// Rounded corners or any transparency, inherited alpha included, would let lower layers show
// through.
bool covers(const Layer& layer, double width, double height) {
    return layer.color && layer.color->alpha() >= 1 && layer.alpha >= 1 && layer.cornerRadius <= 0 &&
           layer.rect.minX() <= 0 && layer.rect.minY() <= 0 && layer.rect.maxX() >= width &&
           layer.rect.maxY() >= height;
}

} // namespace

void Compositor::setHomeScreenIcons(std::vector<HomeScreenIcon> icons) {
    m_painter.setIcons(std::move(icons));
    // Part of the base key, so the next compose() redraws the base with the new icons.
    ++m_iconsVersion;
}

// The key holds no size, so a new size must drop it along with the base.
void Compositor::resize(long width, long height) {
    m_frame = std::make_unique<Canvas>(width, height);
    m_base.reset();
    m_baseKey.reset();
    m_baseCached = false;
    m_damage = TileMask(m_frame->width(), m_frame->height());
}

const Canvas& Compositor::compose() {
    const ui::Screen& screen = ui::Screen::main();
    const double scale = screen.scale();
    const long width = std::lround(screen.bounds().width() * scale);
    const long height = std::lround(screen.bounds().height() * scale);
    if (long(m_frame->width()) != width || long(m_frame->height()) != height || m_frame->isEmpty())
        resize(width, height);
    Canvas& frame = *m_frame;
    if (frame.isEmpty())
        return frame;

    std::vector<Layer> layers;
    for (const auto& window : ui::Application::shared()->windows())
        collect(*window, {0, 0}, 1, scale, layers);

    // Nothing below the top-most layer that covers the screen shows.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (covers(layers[i], double(width), double(height))) {
            first = i;
            covered = true;
            break;
        }
    }
    std::size_t firstAnimation = first;
    while (firstAnimation < layers.size() && !layers[firstAnimation].animation)
        ++firstAnimation;

    // With colour A, colour B covering the screen, an animation and colour C, the key holds just B
    // and no underlay.
    BaseKey key{covered ? std::nullopt : std::optional(m_underlay), scale, m_iconsVersion,
                std::vector<Layer>(layers.begin() + first, layers.begin() + firstAnimation)};
    // A new key is drawn straight into the frame, its first repeat fills the base canvas, and
    // later repeats copy only damaged tiles. A base that changes on every frame thus never costs a
    // second canvas.
    if (m_baseKey == key) {
        if (m_baseCached) {
            frame.copyTiles(*m_base, m_damage);
        } else {
            if (!m_base)
                m_base = std::make_unique<Canvas>(width, height);
            drawBase(key, *m_base);
            frame.copyFrom(*m_base);
            m_baseCached = true;
        }
    } else {
        drawBase(key, frame);
        m_baseKey = std::move(key);
        m_baseCached = false;
    }

    // Cleared only now, because the repair above needs the marks left by the previous frame.
    m_damage.clear();
    for (std::size_t i = firstAnimation; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        if (layer.animation) {
            drawAnimation(layer);
        } else {
            frame.fillRect(layer.rect, *layer.color, layer.alpha, layer.cornerRadius);
            // This colour is blended over the frame each time; unless every tile is restored
            // first, a translucent one would build up.
            m_damage.markAll();
        }
    }
    return frame;
}

void Compositor::drawBase(const BaseKey& key, Canvas& canvas) {
    if (key.underlay)
        m_painter.paint(*key.underlay, key.scale, canvas);
    for (const Layer& layer : key.layers) {
        // Without an underlay the first layer is the covering one, so a plain fill also replaces
        // whatever the canvas held before.
        if (&layer == &key.layers.front() && !key.underlay)
            canvas.fill(*layer.color);
        else
            canvas.fillRect(layer.rect, *layer.color, layer.alpha, layer.cornerRadius);
    }
}

void Compositor::drawAnimation(const Layer& layer) {
    Canvas& frame = *m_frame;
    // Rounds the edges, not the size, so views sharing an edge leave no gap: 10.4 to 20.6 becomes
    // 10 to 21, 11 pixels wide.
    const long left = std::lround(layer.rect.minX()), top = std::lround(layer.rect.minY());
    const long right = std::lround(layer.rect.maxX()), bottom = std::lround(layer.rect.maxY());
    const long width = right - left, height = bottom - top;
    // Off the screen, empty, or too large to render: nothing to see.
    if (width <= 0 || height <= 0 || right <= 0 || bottom <= 0 || left >= long(frame.width()) ||
        top >= long(frame.height()) || width > long(graphics::Bitmap::maximumSide) ||
        height > long(graphics::Bitmap::maximumSide) ||
        std::uint64_t(width) * std::uint64_t(height) > graphics::Bitmap::maximumPixelCount)
        return;
    m_scratch.resize(std::size_t(width) * std::size_t(height));
    auto* pixels = reinterpret_cast<std::uint8_t*>(m_scratch.data());
    layer.animation->renderCurrentFrame(pixels, width, height, width * 4);
    if (layer.cornerRadius > 0) {
        frame.drawPremultiplied(pixels, width, height, width * 4, left, top, layer.alpha, layer.cornerRadius);
        m_damage.markAll();
    } else {
        frame.blendPremultiplied(pixels, width, height, width * 4, left, top, layer.alpha, m_damage);
    }
}

bool Compositor::snapshot(const std::string& path) {
    return compose().writePNGFile(path);
}

} // namespace render
