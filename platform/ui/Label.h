#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// NSTextAlignment; the values are UIKit's.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A read-only text (UILabel). It takes no touches, so taps pass to the views below it.
// numberOfLines 0 means as many as the text needs; lines break at '\n' and, when more than one line
// is allowed, at blanks where the width runs out.
class Label : public View {
  public:
    static runtime::Class* objcClass();

    explicit Label(runtime::Class* cls = objcClass());

    const std::optional<std::string>& text() const { return m_text; }
    void setText(std::optional<std::string> text);
    const Font& font() const { return m_font; }
    void setFont(Font font);
    const graphics::Color& textColor() const { return m_textColor; }
    void setTextColor(graphics::Color color) { m_textColor = color; }
    TextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(TextAlignment alignment) { m_textAlignment = alignment; }
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);

    // The lines the text takes at a width (no limit when the width is 0 or less), cut to
    // numberOfLines; an absent or empty text has none.
    std::vector<std::string> linesForWidth(double width) const;
    // The size the text needs within a width, as sizeThatFits: gives it.
    graphics::Size sizeThatFits(graphics::Size size) const;

  private:
    std::optional<std::string> m_text;
    Font m_font = Font::systemFont(17);
    graphics::Color m_textColor = graphics::Color::blackColor();
    TextAlignment m_textAlignment = TextAlignment::Left;
    int m_numberOfLines = 1;
};

} // namespace ui
