/*
 * Measures and breaks text with the font's fixed character width instead of real glyphs. The text
 * is first split into paragraphs at '\n', then each is wrapped at blanks if more than one line is
 * allowed, and the result is cut to the line limit. sizeThatFits builds on the same lines, so size
 * and line breaks agree. Setters that affect the measure also ask for a new layout.
 */
#include "platform/ui/Label.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Characters, not bytes, so that a UTF-8 text measures as it reads.
std::size_t characterCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts
    // once.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Keeps empty paragraphs: "a\n" gives "a" and "", so a trailing line break adds a line to the
// height.
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        result.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return result;
        start = end + 1;
    }
}

// Breaks one paragraph at blanks so that each line holds at most `capacity` characters; a word
// longer than that stands on a line of its own.
void wrap(const std::string& paragraph, std::size_t capacity, std::vector<std::string>& lines) {
    std::string line;
    std::size_t start = 0;
    // The test includes start == size, so an empty paragraph still yields one empty line.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        std::string word =
            paragraph.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        // With capacity 5, "ab cd ef" first grows to "ab cd" (5); adding "ef" would make 8, so "ab
        // cd" is stored and "ef" starts the next line. The check for an empty line lets an
        // overlong word through unbroken.
        if (!line.empty() && characterCount(candidate) > capacity) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    lines.push_back(line);
}

} // namespace

runtime::Class* Label::objcClass() {
    static runtime::Class* const cls = runtime::registerClass("UILabel", View::objcClass());
    return cls;
}

Label::Label(runtime::Class* cls) : View(cls) {
    setUserInteractionEnabled(false);
}

void Label::setText(std::optional<std::string> text) {
    m_text = std::move(text);
    setNeedsLayout();
}

void Label::setFont(Font font) {
    m_font = font;
    setNeedsLayout();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, which means no limit.
    m_numberOfLines = std::max(lines, 0);
    setNeedsLayout();
}

std::vector<std::string> Label::linesForWidth(double width) const {
    std::vector<std::string> lines;
    if (!m_text || m_text->empty())
        return lines;
    const bool wraps = m_numberOfLines != 1 && width > 0;
    // At size 17 a character is 8.5 wide, so a width of 100 holds floor(11.76) = 11. The minimum
    // of 1 keeps narrow widths from giving a capacity of 0.
    const auto capacity =
        static_cast<std::size_t>(std::max(1.0, std::floor(width / m_font.characterWidth())));
    for (const std::string& paragraph : paragraphs(*m_text)) {
        if (wraps)
            wrap(paragraph, capacity, lines);
        else
            lines.push_back(paragraph);
    }
    // A one-line label gets here with all its paragraphs and keeps just the first.
    if (m_numberOfLines > 0 && lines.size() > static_cast<std::size_t>(m_numberOfLines))
        lines.resize(static_cast<std::size_t>(m_numberOfLines));
    return lines;
}

graphics::Size Label::sizeThatFits(graphics::Size size) const {
    auto lines = linesForWidth(size.width);
    double widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, static_cast<double>(characterCount(line)) * m_font.characterWidth());
    // An unwrapped line or an overlong word can exceed the width, so the answer is capped to it.
    if (size.width > 0)
        widest = std::min(widest, size.width);
    return {widest, static_cast<double>(lines.size()) * m_font.lineHeight()};
}

} // namespace ui
