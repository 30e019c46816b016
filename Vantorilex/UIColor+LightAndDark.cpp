/*
 * Makes lighter and darker shades by scaling brightness alone; hue, saturation and alpha pass
 * through.
 */
#include "Vantorilex/UIColor+LightAndDark.h"

#include <algorithm>

namespace {

std::optional<graphics::Color> withBrightness(const graphics::Color& color, double factor, double cap) {
    std::optional<graphics::HSBA> hsba = color.hsba();
    if (!hsba)
        return std::nullopt;
    return graphics::Color::colorWithHue(hsba->hue, hsba->saturation,
                                         std::min(hsba->brightness * factor, cap), hsba->alpha);
}

} // namespace

std::optional<graphics::Color> lighterColor(const graphics::Color& color) {
    // Brightness 0.5 becomes 0.75, while 0.8 would reach 1.2 and is held at 1.0.
    return withBrightness(color, 1.5, 1.0);
}

std::optional<graphics::Color> darkerColor(const graphics::Color& color) {
    return withBrightness(color, 0.85, 1.0);
}
