/*
 * Sizes a grid of tile marks to a canvas and sets or clears all marks at once.
 */
#include "platform/render/TileMask.h"

#include <algorithm>

namespace render {

// Rounds up: 130 pixels take 3 columns, the last partly used.
TileMask::TileMask(std::size_t width, std::size_t height)
    : m_columns((width + side - 1) / side), m_rows((height + side - 1) / side),
      m_marks(m_columns * m_rows, 0) {}

void TileMask::markAll() {
    std::fill(m_marks.begin(), m_marks.end(), 1);
}

void TileMask::clear() {
    std::fill(m_marks.begin(), m_marks.end(), 0);
}

} // namespace render
