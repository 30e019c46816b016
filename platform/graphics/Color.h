#pragma once

#include <optional>
#include <vector>

namespace graphics {

// Hue, saturation and brightness as UIColor gives them, each 0 to 1.
struct HSBA {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double alpha = 0;
};

// An immutable colour (UIColor / CGColor). An RGB colour has four components (red, green, blue,
// alpha); a grey colour made with `colorWithWhite:alpha:` has two (white, alpha).
// A nil colour is an empty std::optional<Color>.
class Color {
public:
    static Color colorWithRed(double red, double green, double blue, double alpha);
    static Color colorWithWhite(double white, double alpha);
    static Color colorWithHue(double hue, double saturation, double brightness, double alpha);
    static Color blackColor() { return colorWithWhite(0, 1); }
    static Color whiteColor() { return colorWithWhite(1, 1); }
    static Color clearColor() { return colorWithWhite(0, 0); }

    // CGColorGetComponents and CGColorGetNumberOfComponents.
    const std::vector<double>& components() const { return m_components; }
    std::size_t numberOfComponents() const { return m_components.size(); }

    // The colour in RGB, whatever its components (a grey w gives w, w, w).
    double red() const;
    double green() const;
    double blue() const;
    double alpha() const;

    // getHue:saturation:brightness:alpha:; fails (nullopt) for a colour with no such form.
    std::optional<HSBA> hsba() const;

    friend bool operator==(const Color&, const Color&) = default;

private:
    explicit Color(std::vector<double> components) : m_components(std::move(components)) {}
    std::vector<double> m_components;
};

} // namespace graphics
