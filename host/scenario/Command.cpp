/*
 * Reads one script command's words as typed arguments, or throws an error carrying the command's
 * line. Word 0 is the name, and the typed readers all fetch their word through argument, so a
 * missing one is reported alike everywhere.
 */
#include "host/scenario/Command.h"

#include "host/scenario/ScriptError.h"

#include <charconv>
#include <cmath>

namespace scenario {

Command::Command(std::size_t line, std::vector<Word> words) : m_line(line), m_words(std::move(words)) {
    // The name and the argument count, size minus one, both rely on there being at least one word.
    if (m_words.empty())
        throw ScriptError(line, "empty command");
}

void Command::fail(const std::string& message) const {
    throw ScriptError(m_line, message);
}

// The index skips the name, hence the + 1 below.
const Word& Command::argument(std::size_t index, const std::string& what) const {
    if (!hasArgument(index))
        fail(name() + ": missing " + what);
    return m_words[index + 1];
}

void Command::expectArguments(std::size_t minimum, std::size_t maximum, const std::string& usage) const {
    if (argumentCount() < minimum || argumentCount() > maximum)
        fail(name() +
             (argumentCount() < minimum ? ": missing argument; usage: " : ": too many arguments; usage: ") +
             usage);
}

// Nil and missing differ: nil gives nullopt, while a missing argument throws.
std::optional<std::string> Command::optionalText(std::size_t index, const std::string& what) const {
    const Word& word = argument(index, what);
    if (word.isNil())
        return std::nullopt;
    return word.text;
}

double Command::number(std::size_t index, const std::string& what) const {
    const std::string& text = argument(index, what).text;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so finiteness is checked apart; the end check refuses
    // leftovers as in "1.5x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(name() + ": " + what + " is not a number: \"" + text + "\"");
    return value;
}

long long Command::integer(std::size_t index, const std::string& what) const {
    const std::string& text = argument(index, what).text;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2.5" stops at the point and fails, as does a value too large for long long.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        fail(name() + ": " + what + " is not a whole number: \"" + text + "\"");
    return value;
}

bool Command::choice(std::size_t index, const std::string& yes, const std::string& no) const {
    const std::string& text = argument(index, yes + " or " + no).text;
    if (text == yes)
        return true;
    if (text == no)
        return false;
    // fail never returns, so no value is needed after it.
    fail(name() + ": expected " + yes + " or " + no + ", not \"" + text + "\"");
}

} // namespace scenario
