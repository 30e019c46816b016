#pragma once

#include "host/scenario/Command.h"
#include "host/scenario/Word.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

namespace scenario {

// Reads a scenario script: one command a line, words split on blanks (spaces and tabs). A word
// that begins with a double quote runs to the next unescaped double quote and may hold blanks;
// inside it \" stands for a quote and \\ for a backslash. A # at the start of a word, outside
// quotes, begins a comment to the end of the line (so "#ff0000" needs its quotes). Blank and
// comment lines are skipped; a carriage return before the line's end is dropped.
class ScriptReader {
  public:
    explicit ScriptReader(std::istream& input) : m_input(input) {}

    // The next command, or nothing at the end of the script. A line that cannot be split throws
    // a ScriptError with its number.
    std::optional<Command> next();
    // The number of the line read last, from 1.
    std::size_t lineNumber() const { return m_line; }

    // The words of one line; throws a ScriptError naming `line` for a quote left open or text
    // glued to a quoted word.
    static std::vector<Word> split(std::string_view text, std::size_t line);

  private:
    std::istream& m_input;
    std::size_t m_line = 0;
};

} // namespace scenario
