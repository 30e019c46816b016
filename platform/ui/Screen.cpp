/*
 * Keeps one process-wide screen whose size and scale change only to finite, positive values.
 */
#include "platform/ui/Screen.h"

#include <cmath>

namespace ui {

namespace {

bool isPositive(double value) {
    return std::isfinite(value) && value > 0;
}

} // namespace

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

void Screen::setSize(graphics::Size size) {
    // Both sides must pass, or the old size stays whole.
    if (isPositive(size.width) && isPositive(size.height))
        m_size = size;
}

void Screen::setScale(double scale) {
    if (isPositive(scale))
        m_scale = scale;
}

void Screen::reset() {
    m_size = defaultSize;
    m_scale = defaultScale;
}

} // namespace ui
