/*
 * Paints what shows behind the windows. paint() fills black directly for Off; the other underlays
 * are drawn once into a cached canvas of the target's size and copied from there. The layout is
 * worked out in points, and pixels() scales it up just before drawing.
 */
#include "platform/render/UnderlayPainter.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using graphics::Color;
using graphics::Rect;

Color rgb(int red, int green, int blue, double alpha = 1) {
    return Color::colorWithRed(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

// A rectangle given in points, in pixels.
Rect pixels(double x, double y, double width, double height, double scale) {
    return {{x * scale, y * scale}, {width * scale, height * scale}};
}

constexpr double iconSide = 60;
constexpr double iconRadius = 12;
constexpr int columns = 4;

} // namespace

void UnderlayPainter::setIcons(std::vector<HomeScreenIcon> icons) {
    m_icons = std::move(icons);
    // The cache check in paint() does not look at the icons, so the old drawing has to be dropped
    // here.
    m_cache.reset();
}

void UnderlayPainter::paint(Underlay underlay, double scale, Canvas& target) {
    if (target.isEmpty())
        return;
    // Leaves the cache alone, so going back to the underlay shown before needs just a copy if size
    // and scale are unchanged.
    if (underlay == Underlay::Off) {
        target.fill(Color::blackColor());
        return;
    }
    if (!m_cache || m_cache->width() != target.width() || m_cache->height() != target.height() ||
        m_cachedUnderlay != underlay || m_cachedScale != scale) {
        m_cache = std::make_unique<Canvas>(target.width(), target.height());
        draw(underlay, scale, *m_cache);
        m_cachedUnderlay = underlay;
        m_cachedScale = scale;
    }
    target.copyFrom(*m_cache);
}

// Off never gets here, since paint() returns before; anything but the home screen is drawn as the
// lock screen.
void UnderlayPainter::draw(Underlay underlay, double scale, Canvas& canvas) const {
    if (underlay == Underlay::HomeScreen)
        drawHomeScreen(scale, canvas);
    else
        drawLockScreen(scale, canvas);
}

void UnderlayPainter::drawHomeScreen(double scale, Canvas& canvas) const {
    const double width = canvas.width() / scale, height = canvas.height() / scale;
    canvas.fill(Color::blackColor());
    canvas.fillVerticalGradient(pixels(0, 0, width, height, scale), rgb(38, 110, 146), rgb(92, 52, 128));

    // The grid, four columns wide, above the dock.
    const double gap = std::max(0.0, (width - columns * iconSide) / (columns + 1));
    // At a height of 844 points the dock starts at 844 - 96 - 12 = 736.
    const double dockHeight = 96, dockTop = height - dockHeight - 12;
    const double rowPitch = iconSide + 30;
    auto drawIcon = [&](const HomeScreenIcon& icon, double x, double y) {
        Rect rect = pixels(x, y, iconSide, iconSide, scale);
        if (icon.image)
            canvas.drawBitmap(*icon.image, rect, 1, iconRadius * scale);
        else
            canvas.fillRect(rect, icon.color, 1, iconRadius * scale);
    };
    for (std::size_t i = 0; i < m_icons.size(); ++i) {
        // At a width of 390 points the gap is (390 - 240) / 5 = 30, so x runs 30, 120, 210, 300.
        // Below 240 points the gap stays 0 and the icons run off the right edge.
        const double x = gap + (i % columns) * (iconSide + gap);
        // Integer division picks the row: icons 0 to 3 sit at y 64, icons 4 to 7 at 154.
        const double y = 64 + (i / columns) * rowPitch;
        // Later icons never sit higher, so the first that does not fit ends the grid. With the
        // dock at 736, the row at 604 fits (694) and the one at 694 does not (784), which leaves
        // seven rows.
        if (y + rowPitch > dockTop)
            break;
        drawIcon(m_icons[i], x, y);
        // Where the app's name would be.
        canvas.fillRect(pixels(x + 10, y + iconSide + 8, iconSide - 20, 6, scale), Color::whiteColor(), 0.6,
                        3 * scale);
    }

    // The dock, with the first icons again.
    canvas.fillRect(pixels(10, dockTop, width - 20, dockHeight, scale), Color::whiteColor(), 0.25,
                    28 * scale);
    // Uses the grid's x positions, so dock icons line up with the columns above; (96 - 60) / 2 =
    // 18 centres them vertically.
    for (std::size_t i = 0; i < m_icons.size() && i < static_cast<std::size_t>(columns); ++i)
        drawIcon(m_icons[i], gap + i * (iconSide + gap), dockTop + (dockHeight - iconSide) / 2);
}

void UnderlayPainter::drawLockScreen(double scale, Canvas& canvas) {
    const double width = canvas.width() / scale, height = canvas.height() / scale;
    canvas.fill(Color::blackColor());
    canvas.fillVerticalGradient(pixels(0, 0, width, height, scale), rgb(20, 24, 44), rgb(6, 7, 14));
    // The clock and the date under it.
    canvas.fillRect(pixels((width - 180) / 2, 110, 180, 70, scale), Color::whiteColor(), 0.85, 14 * scale);
    canvas.fillRect(pixels((width - 120) / 2, 192, 120, 14, scale), Color::whiteColor(), 0.5, 7 * scale);
    // The torch and camera buttons, and the home indicator.
    canvas.fillRect(pixels(21, height - 115, 50, 50, scale), Color::whiteColor(), 0.15, 25 * scale);
    // 71 is the 50 point side plus the left button's margin of 21, so the two mirror each other; a
    // radius of half the side makes them circles.
    canvas.fillRect(pixels(width - 71, height - 115, 50, 50, scale), Color::whiteColor(), 0.15, 25 * scale);
    canvas.fillRect(pixels((width - 134) / 2, height - 13, 134, 5, scale), Color::whiteColor(), 0.7,
                    2.5 * scale);
}

} // namespace render
