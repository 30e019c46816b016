#pragma once

#include <string>

namespace scenario {

// One word of a script line. A quoted word keeps its blanks and is always a text, so the bare
// words nil (no value) and null (NSNull) stay apart from the texts "nil" and "null".
struct Word {
    std::string text;
    bool quoted = false;

    bool isNil() const { return !quoted && text == "nil"; }
    bool isNull() const { return !quoted && text == "null"; }
    friend bool operator==(const Word&, const Word&) = default;
};

} // namespace scenario
