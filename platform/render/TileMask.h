#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// Which square tiles of a canvas hold something: the compositor marks where an animation drew, so
// that the next frame restores only those tiles of the unchanged picture below.
class TileMask {
  public:
    static constexpr std::size_t side = 64;

    TileMask() = default;
    // Every tile unmarked.
    TileMask(std::size_t width, std::size_t height);

    std::size_t columns() const { return m_columns; }
    std::size_t rows() const { return m_rows; }
    bool isMarked(std::size_t column, std::size_t row) const {
        return m_marks[row * m_columns + column] != 0;
    }
    void mark(std::size_t column, std::size_t row) { m_marks[row * m_columns + column] = 1; }
    void markAll();
    void clear();

  private:
    std::size_t m_columns = 0;
    std::size_t m_rows = 0;
    std::vector<std::uint8_t> m_marks;
};

} // namespace render
