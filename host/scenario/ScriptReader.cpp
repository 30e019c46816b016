/*
 * Pulls lines from the input stream until one yields words, then hands those words on as a Command
 * with the line's number. next() does the reading and counting, while split() keeps no state and
 * works on a single line by itself. A ScriptError from split() passes through next() uncaught.
 */
#include "host/scenario/ScriptReader.h"

#include "host/scenario/ScriptError.h"

#include <string>

namespace scenario {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<Word> ScriptReader::split(std::string_view text, std::size_t line) {
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would start, so a#b stays one word while a #b ends after a.
        if (text[i] == '#')
            break;
        Word word;
        if (text[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Just these two pairs are escapes; before another character the backslash is
                // kept, so \n stays two characters.
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\'))
                    c = text[i++];
                word.text.push_back(c);
            }
            if (!closed)
                throw ScriptError(line, "a quote is left open");
            if (i < text.size() && !isBlank(text[i]))
                throw ScriptError(line, "a blank must follow a closing quote");
        } else {
            while (i < text.size() && !isBlank(text[i])) {
                if (text[i] == '"')
                    throw ScriptError(line, "a quote inside a word; quote the whole word");
                word.text.push_back(text[i++]);
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<Command> ScriptReader::next() {
    std::string text;
    while (std::getline(m_input, text)) {
        // Counted before splitting, so an error names its own line and skipped lines count too.
        ++m_line;
        std::vector<Word> words = split(text, m_line);
        if (!words.empty())
            return Command(m_line, std::move(words));
    }
    return std::nullopt;
}

} // namespace scenario
