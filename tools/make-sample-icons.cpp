// Draws the sample app icons that the simulators use: flat shapes in distinct colours, 180 × 180,
// each file named after a made-up bundle identifier. Run once, the output is committed:
//   build/tools/make-sample-icons data/icons
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Width and height in pixels. The drawings below use absolute coordinates, so changing this does
// not scale them.
constexpr int side = 180;
// Gives 16 samples per pixel, so coverage moves in steps of 1/16. The cost of a fill grows with
// the square of this number.
constexpr int samples = 4; // per axis, for smooth edges

// Components run from 0 to 1 and are not multiplied by alpha.
struct Rgb {
    double red, green, blue;
};

Rgb rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0};
}

// Is the point (in pixels, y down) inside the shape?
using Shape = std::function<bool(double x, double y)>;

Shape everything() {
    return [](double, double) { return true; };
}

// dx and dy measure how far the point lies outside the inner square that spans radius to side -
// radius; both are 0 within it. Only near a corner are both positive, which makes the test a
// circle there. With radius 40, (10, 90) gives 30 and 0, so it is inside; (10, 10) gives 30 and
// 30, and 1800 > 1600 puts it outside. The radius must not exceed side / 2.
Shape roundedSquare(double radius) {
    return [radius](double x, double y) {
        double dx = std::max({radius - x, 0.0, x - (side - radius)});
        double dy = std::max({radius - y, 0.0, y - (side - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape disk(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Rotates the offset from the centre into the ellipse's own axes and divides by the radii, which
// reduces the test to a unit circle. The angle is in radians and, as y points down, a positive one
// turns clockwise on screen. Both radii must be nonzero.
Shape ellipse(double cx, double cy, double rx, double ry, double angle) {
    return [=](double x, double y) {
        double c = std::cos(angle), s = std::sin(angle);
        double u = ((x - cx) * c + (y - cy) * s) / rx;
        double v = (-(x - cx) * s + (y - cy) * c) / ry;
        return u * u + v * v <= 1;
    };
}

// The sign of each edge value tells on which side of that edge the point lies. Accepting
// all-positive or all-negative lets callers list the corners in either direction, and zero counts
// as inside. For the forest triangle, (90, 100) gives -4500, -6000 and -4500, so it is inside.
Shape triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        auto edge = [&](double x0, double y0, double x1, double y1) {
            return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        double e0 = edge(ax, ay, bx, by), e1 = edge(bx, by, cx, cy), e2 = edge(cx, cy, ax, ay);
        return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
    };
}

// Both edges shift by the same sine offset, so the vertical thickness stays constant. With 95,
// 125, 10 and 90, the band covers y 105 to 135 at x = 22.5. It has no left or right limit, so
// callers clip it with both().
Shape band(double top, double bottom, double amplitude, double period) {
    return [=](double x, double y) {
        double offset = amplitude * std::sin(x / period * 2 * std::numbers::pi);
        return y >= top + offset && y <= bottom + offset;
    };
}

// The lambda captures copies of a and b, so passing temporaries is fine.
Shape both(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

Shape butNot(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

// A canvas of straight-alpha colours, painted source-over with each shape's coverage.
class Canvas {
  public:
    // Starts fully transparent; pixels are stored row by row from the top.
    Canvas() : m_color(side * side, Rgb{0, 0, 0}), m_alpha(side * side, 0) {}

    // Later fills cover earlier ones, so call order is back to front.
    Canvas& fill(const Shape& shape, Rgb color) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                int inside = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx)
                        inside += shape(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
                // Besides saving work, this keeps alpha above zero for the divisions below; an
                // untouched transparent pixel would otherwise compute 0 / 0.
                if (inside == 0)
                    continue;
                double coverage = double(inside) / (samples * samples);
                std::size_t i = std::size_t(y) * side + x;
                // Half coverage over an alpha of 0.5 gives 0.75, with keep at 0.25: the new colour
                // then weighs 2/3 and the old one 1/3.
                double alpha = coverage + m_alpha[i] * (1 - coverage);
                Rgb& out = m_color[i];
                double keep = m_alpha[i] * (1 - coverage);
                out = {(color.red * coverage + out.red * keep) / alpha,
                       (color.green * coverage + out.green * keep) / alpha,
                       (color.blue * coverage + out.blue * keep) / alpha};
                m_alpha[i] = alpha;
            }
        }
        return *this;
    }

    bool write(const std::string& path) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(side * side * 4);
        auto byte = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        for (std::size_t i = 0; i < m_alpha.size(); ++i) {
            // The exact comparison works because fill() only stores an alpha of at least about
            // 1/16, so zero means never painted.
            bool clear = m_alpha[i] == 0;
            bytes.insert(bytes.end(), {clear ? std::uint8_t(0) : byte(m_color[i].red),
                                       clear ? std::uint8_t(0) : byte(m_color[i].green),
                                       clear ? std::uint8_t(0) : byte(m_color[i].blue), byte(m_alpha[i])});
        }
        auto bitmap = graphics::Bitmap::withPixels(side, side, std::move(bytes));
        // A bitmap that tests false ends the expression before writePNGFile is called on it.
        return bitmap && bitmap->writePNGFile(path);
    }

  private:
    std::vector<Rgb> m_color;
    std::vector<double> m_alpha;
};

struct Icon {
    const char* bundleIdentifier;
    // Deferred, so each canvas is only painted when main reaches its entry.
    std::function<Canvas()> draw;
};

const Icon icons[] = {
    {"com.example.sunrise",
     [] {
         Canvas canvas;
         canvas.fill(roundedSquare(40), rgb(242, 140, 40));
         canvas.fill(both(roundedSquare(40), disk(90, 120, 50)), rgb(255, 214, 10));
         return canvas;
     }},
    {"com.example.forest",
     [] {
         Canvas canvas;
         canvas.fill(everything(), rgb(46, 158, 79));
         canvas.fill(triangle(90, 25, 30, 150, 150, 150), rgb(20, 90, 45));
         canvas.fill(disk(140, 40, 14), rgb(240, 240, 200));
         return canvas;
     }},
    {"com.example.ocean",
     [] {
         Canvas canvas;
         canvas.fill(roundedSquare(40), rgb(30, 111, 217));
         canvas.fill(both(roundedSquare(40), band(95, 125, 10, 90)), rgb(120, 200, 240));
         return canvas;
     }},
    {"com.example.berry",
     [] {
         Canvas canvas; // no background: only the berry is opaque
         canvas.fill(disk(90, 95, 70), rgb(155, 47, 174));
         canvas.fill(disk(65, 70, 16), rgb(200, 120, 215));
         canvas.fill(ellipse(100, 25, 22, 9, -0.4), rgb(60, 150, 60));
         return canvas;
     }},
    {"com.example.paper",
     [] {
         Canvas canvas; // near white
         canvas.fill(everything(), rgb(244, 244, 240));
         for (int line = 0; line < 5; ++line) {
             double y = 45 + line * 22;
             canvas.fill([y](double x, double py) { return x >= 35 && x <= 145 && py >= y && py <= y + 6; },
                         rgb(216, 216, 216));
         }
         return canvas;
     }},
    {"com.example.midnight",
     [] {
         Canvas canvas; // near black
         canvas.fill(roundedSquare(40), rgb(18, 20, 24));
         // The second disk is shifted right and up, which leaves a crescent open to the upper
         // right.
         canvas.fill(butNot(disk(85, 90, 50), disk(110, 75, 45)), rgb(48, 52, 60));
         return canvas;
     }},
    {"com.example.cherry",
     [] {
         Canvas canvas;
         canvas.fill(everything(), rgb(215, 38, 61));
         canvas.fill(disk(90, 90, 30), rgb(255, 255, 255));
         return canvas;
     }},
    {"com.example.lemon",
     [] {
         Canvas canvas;
         canvas.fill(roundedSquare(40), rgb(245, 217, 10));
         canvas.fill(ellipse(90, 95, 55, 35, 0.6), rgb(80, 160, 40));
         return canvas;
     }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-icons FOLDER\n");
        return 2;
    }
    int status = 0;
    for (const Icon& icon : icons) {
        std::string path = std::string(argv[1]) + "/" + icon.bundleIdentifier + ".png";
        if (icon.draw().write(path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "make-sample-icons: cannot write %s\n", path.c_str());
            // One failed icon does not stop the rest, but the exit code still reports it.
            status = 1;
        }
    }
    return status;
}
