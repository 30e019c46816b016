#pragma once

#include "host/scenario/Word.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

// One command of a script: its name, its arguments and the line it stands on. The accessors
// check an argument as they read it and throw a ScriptError naming the line.
class Command {
  public:
    Command(std::size_t line, std::vector<Word> words);

    std::size_t line() const { return m_line; }
    const std::string& name() const { return m_words.front().text; }
    std::size_t argumentCount() const { return m_words.size() - 1; }
    bool hasArgument(std::size_t index) const { return index < argumentCount(); }
    // Argument 0 is the first after the name; a missing one throws "NAME: missing WHAT".
    const Word& argument(std::size_t index, const std::string& what) const;

    // Throws unless the command has between `minimum` and `maximum` arguments; `usage` shows the
    // command's form in the message.
    void expectArguments(std::size_t minimum, std::size_t maximum, const std::string& usage) const;

    // The argument as a text; nil (bare) gives nothing.
    std::optional<std::string> optionalText(std::size_t index, const std::string& what) const;
    // A finite decimal number.
    double number(std::size_t index, const std::string& what) const;
    // A whole number in decimal.
    long long integer(std::size_t index, const std::string& what) const;
    // One of two words, answering whether it was the first ("on"/"off", "yes"/"no").
    bool choice(std::size_t index, const std::string& yes, const std::string& no) const;

    [[noreturn]] void fail(const std::string& message) const;

  private:
    std::size_t m_line;
    std::vector<Word> m_words;
};

} // namespace scenario
