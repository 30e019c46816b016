#pragma once

#include <cstdint>

// One local maximum of the colour histogram: its cell and the mean colour of the pixels in it.
// The search fills a record once; lists share records as std::shared_ptr<const HSLocalMaximum>.
class HSLocalMaximum {
  public:
    std::uint32_t hitCount() const { return m_hitCount; }
    void setHitCount(std::uint32_t hitCount) { m_hitCount = hitCount; }
    // r + 30·g + 900·b for the cell's red, green and blue steps.
    std::uint32_t cellIndex() const { return m_cellIndex; }
    void setCellIndex(std::uint32_t cellIndex) { m_cellIndex = cellIndex; }
    double red() const { return m_red; }
    void setRed(double red) { m_red = red; }
    double green() const { return m_green; }
    void setGreen(double green) { m_green = green; }
    double blue() const { return m_blue; }
    void setBlue(double blue) { m_blue = blue; }
    // The largest of red, green and blue.
    double brightness() const { return m_brightness; }
    void setBrightness(double brightness) { m_brightness = brightness; }

  private:
    std::uint32_t m_hitCount = 0;
    std::uint32_t m_cellIndex = 0;
    double m_red = 0;
    double m_green = 0;
    double m_blue = 0;
    double m_brightness = 0;
};
