#pragma once

namespace ui {

// A font as the add-on chooses it (UIFont): the system font at a size, plain or bold.
class Font {
  public:
    static Font systemFont(double size) { return Font(size, false); }
    static Font boldSystemFont(double size) { return Font(size, true); }

    double pointSize() const { return m_size; }
    bool isBold() const { return m_bold; }
    // The stand-in's metrics: every character is half the size wide, a line 1.2 times the size.
    double characterWidth() const { return m_size * 0.5; }
    double lineHeight() const { return m_size * 1.2; }

    friend bool operator==(const Font&, const Font&) = default;

  private:
    Font(double size, bool bold) : m_size(size), m_bold(bold) {}
    double m_size;
    bool m_bold;
};

} // namespace ui
