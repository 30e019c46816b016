/*
 * Converts colours between component lists and hue, saturation and brightness. Each factory ends
 * in a list of two or four numbers, and the readers tell grey from RGB by that length alone. The
 * hue factory and hsba() undo each other for in-range colours with some saturation and brightness,
 * apart from rounding and a hue of 1, which comes back as 0.
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace graphics {

Color Color::colorWithRed(double red, double green, double blue, double alpha) {
    return Color({red, green, blue, alpha});
}

Color Color::colorWithWhite(double white, double alpha) { return Color({white, alpha}); }

Color Color::colorWithHue(double hue, double saturation, double brightness, double alpha) {
    hue = std::clamp(hue, 0.0, 1.0);
    saturation = std::clamp(saturation, 0.0, 1.0);
    brightness = std::clamp(brightness, 0.0, 1.0);
    if (saturation == 0)
        return colorWithRed(brightness, brightness, brightness, alpha);
    // Hue 1 wraps to sector 0, the same red as hue 0. Hue 0.25 at full saturation and brightness
    // gives sector 1.5, so index 1, q 0.5 and the colour (0.5, 1, 0).
    double sector = std::fmod(hue * 6.0, 6.0);
    int index = static_cast<int>(sector);
    double fraction = sector - index;
    double p = brightness * (1 - saturation);
    double q = brightness * (1 - saturation * fraction);
    double t = brightness * (1 - saturation * (1 - fraction));
    switch (index) {
    case 0: return colorWithRed(brightness, t, p, alpha);
    case 1: return colorWithRed(q, brightness, p, alpha);
    case 2: return colorWithRed(p, brightness, t, alpha);
    case 3: return colorWithRed(p, q, brightness, alpha);
    case 4: return colorWithRed(t, p, brightness, alpha);
    default: return colorWithRed(brightness, p, q, alpha);
    }
}

double Color::red() const { return m_components.empty() ? 0 : m_components[0]; }
// A grey list holds alpha at index 1, so green and blue are read by position only when there are
// four components.
double Color::green() const { return m_components.size() >= 4 ? m_components[1] : red(); }
double Color::blue() const { return m_components.size() >= 4 ? m_components[2] : red(); }
double Color::alpha() const { return m_components.empty() ? 0 : m_components.back(); }

std::optional<HSBA> Color::hsba() const {
    if (m_components.size() != 4 && m_components.size() != 2)
        return std::nullopt;
    double r = red(), g = green(), b = blue();
    double maximum = std::max({r, g, b});
    double minimum = std::min({r, g, b});
    double delta = maximum - minimum;
    HSBA result;
    result.alpha = alpha();
    result.brightness = maximum;
    result.saturation = maximum > 0 ? delta / maximum : 0;
    if (delta > 0) {
        double hue;
        if (maximum == r)
            hue = (g - b) / delta;
        else if (maximum == g)
            hue = 2 + (b - r) / delta;
        else
            hue = 4 + (r - g) / delta;
        hue /= 6;
        // Reds leaning towards blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
        // which becomes 0.917.
        if (hue < 0)
            hue += 1;
        result.hue = hue;
    }
    return result;
}

} // namespace graphics
